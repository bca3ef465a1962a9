#include "views/inboxscreens/DisputeInfo.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/WendrixDateEdit.h"
#include "views/inboxscreens/InboxAccess.h"

namespace kwo::inbox {

namespace {

constexpr int kAnswerColumn = 6;
const char* const kUnanswered = "－请选择－";

QString Shown(const std::string& text) {
    return text == "null" ? QString() : QString::fromStdString(text);
}

QString AnswerText(const std::string& answer) {
    if (answer == "Y")
        return QStringLiteral("是");
    if (answer == "N")
        return QStringLiteral("否");
    return QString::fromUtf8(kUnanswered);
}

void ShowText(const std::string& text) {
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowInfo(text);
}

// The answer column's in-cell drop-down: "－请选择－", "是", "否" for the values "－请选择－", "Y", "N".
class TAnswerDelegate : public QStyledItemDelegate {
  public:
    explicit TAnswerDelegate(TFrmDisputeInfo* form) : QStyledItemDelegate(form), form_(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        if (index.column() != kAnswerColumn || !form_->btnSave->isEnabled())
            return nullptr;
        auto* box = new QComboBox(parent);
        box->setObjectName("cbxAnswer");
        box->addItem(QString::fromUtf8(kUnanswered), QString::fromUtf8(kUnanswered));
        box->addItem(QStringLiteral("是"), QStringLiteral("Y"));
        box->addItem(QStringLiteral("否"), QStringLiteral("N"));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        const int at = box->findData(QString::fromStdString(form_->Lines()[size_t(index.row())].czbz));
        box->setCurrentIndex(at < 0 ? 0 : at);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        form_->SetLineAnswer(index.row(),
                             static_cast<QComboBox*>(editor)->currentData().toString().toStdString());
    }

  private:
    TFrmDisputeInfo* form_;
};

QLineEdit* NewEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(180);
    return edit;
}

ui::TWendrixDateEdit* NewDateEdit(QWidget* parent, const char* name) {
    auto* edit = new ui::TWendrixDateEdit(parent);
    edit->setObjectName(name);
    edit->SetDateFmt(QStringLiteral("yyyy.mm.dd"));
    edit->setPlaceholderText(QString::fromUtf8(ui::kDateHint));
    edit->setMinimumWidth(180);
    return edit;
}

// The dates are shown with dots but go back in the form the bureau sends them, "yyyy-MM-dd".
std::string BureauDate(const ui::TWendrixDateEdit& edit) {
    return edit.Date() ? edit.Date()->toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string();
}

}  // namespace

TFrmDisputeInfo::TFrmDisputeInfo(std::string extension, int messageId, QWidget* parent)
    : QDialog(parent), extension_(std::move(extension)), messageId_(messageId) {
    setObjectName("FrmDisputeInfo");
    setWindowTitle(QStringLiteral("争议申诉"));
    setStyleSheet("QDialog{background:white;} QGroupBox{font-weight:bold;color:#333333;}");
    resize(860, 720);
    auto* root = new QVBoxLayout(this);

    auto* titleBar = new QHBoxLayout;
    lblSysTitle = new QLabel(this);
    lblSysTitle->setObjectName("lblSysTitle");
    lblSysTitle->setStyleSheet("font-size:16px;font-weight:bold;color:#333333;");
    lblFSSJ = new QLabel(this);
    lblFSSJ->setObjectName("lblFSSJ");
    lblFSSJ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titleBar->addWidget(lblSysTitle, 1);
    titleBar->addWidget(lblFSSJ);
    root->addLayout(titleBar);

    pssTop = new QGroupBox(QStringLiteral("申诉信息"), this);
    pssTop->setObjectName("pssTop");
    auto* top = new QGridLayout(pssTop);
    edtzyssxh = NewEdit(pssTop, "edtzyssxh");
    edtsslxMc = NewEdit(pssTop, "edtsslxMc");
    edtxqfkrq = NewDateEdit(pssTop, "edtxqfkrq");
    edtssrXm = NewEdit(pssTop, "edtssrXm");
    edtssrSfzjlxMc = NewEdit(pssTop, "edtssrSfzjlxMc");
    edtssrSfzjhm = NewEdit(pssTop, "edtssrSfzjhm");
    edtssrq = NewDateEdit(pssTop, "edtssrq");
    edtbcsm = NewEdit(pssTop, "edtbcsm");
    const std::pair<const char*, QWidget*> topFields[] = {{"申诉编号", edtzyssxh},
                                                          {"申诉类型", edtsslxMc},
                                                          {"限期反馈日期", edtxqfkrq},
                                                          {"申诉人", edtssrXm},
                                                          {ui::kIdTypeColumn, edtssrSfzjlxMc},
                                                          {ui::kIdNumberColumn, edtssrSfzjhm},
                                                          {"申诉日期", edtssrq},
                                                          {"补充说明", edtbcsm}};
    for (int i = 0; i < 8; ++i) {
        top->addWidget(new QLabel(QString::fromUtf8(topFields[i].first), pssTop), i / 2, (i % 2) * 2,
                       Qt::AlignRight);
        top->addWidget(topFields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    root->addWidget(pssTop);

    pssCent = new QWidget(this);
    pssCent->setObjectName("pssCent");
    auto* cent = new QVBoxLayout(pssCent);
    cent->setContentsMargins(0, 0, 0, 0);
    vstInfo = new QTableWidget(0, 7, pssCent);
    vstInfo->setObjectName("vstInfo");
    vstInfo->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("所得项目"),
                                        QString::fromUtf8(ui::kTaxPeriodColumn), QStringLiteral("收入额"),
                                        QStringLiteral("已缴税额"), QStringLiteral("申报日期"),
                                        QStringLiteral("是否存在该笔收入")});
    const int widths[] = {40, 138, 110, 100, 100, 100, 128};
    for (int c = 0; c < 7; ++c)
        vstInfo->setColumnWidth(c, widths[c]);
    vstInfo->horizontalHeader()->setFixedHeight(44);
    vstInfo->verticalHeader()->setDefaultSectionSize(40);
    vstInfo->verticalHeader()->hide();
    vstInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    vstInfo->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::DoubleClicked);
    vstInfo->setItemDelegateForColumn(kAnswerColumn, new TAnswerDelegate(this));
    cent->addWidget(vstInfo);
    root->addWidget(pssCent, 1);

    pssBot2 = new QWidget(this);
    pssBot2->setObjectName("pssBot2");
    auto* employed = new QHBoxLayout(pssBot2);
    employed->addWidget(new QLabel(QStringLiteral("目前"), pssBot2));
    employed->addWidget(new QLabel(QStringLiteral("是否在职"), pssBot2));
    rYes = new QRadioButton(QStringLiteral("是"), pssBot2);
    rYes->setObjectName("rYes");
    rNo = new QRadioButton(QStringLiteral("否"), pssBot2);
    rNo->setObjectName("rNo");
    employed->addWidget(rYes);
    employed->addWidget(rNo);
    employed->addStretch();
    root->addWidget(pssBot2);

    pssBot = new QWidget(this);
    pssBot->setObjectName("pssBot");
    auto* bottom = new QGridLayout(pssBot);
    edtfksm = NewEdit(pssBot, "edtfksm");
    edtfkrxm = NewEdit(pssBot, "edtfkrxm");
    edtfkrlxdh = NewEdit(pssBot, "edtfkrlxdh");
    edtfkrq = NewEdit(pssBot, "edtfkrq");
    edtfkrq->setReadOnly(true);
    bottom->addWidget(new QLabel(QStringLiteral("反馈说明"), pssBot), 0, 0, Qt::AlignRight);
    bottom->addWidget(edtfksm, 0, 1, 1, 3);
    bottom->addWidget(new QLabel(QStringLiteral("反馈人"), pssBot), 1, 0, Qt::AlignRight);
    bottom->addWidget(edtfkrxm, 1, 1);
    bottom->addWidget(new QLabel(QStringLiteral("反馈人联系电话"), pssBot), 1, 2, Qt::AlignRight);
    bottom->addWidget(edtfkrlxdh, 1, 3);
    bottom->addWidget(new QLabel(QStringLiteral("反馈时间"), pssBot), 2, 0, Qt::AlignRight);
    bottom->addWidget(edtfkrq, 2, 1);
    root->addWidget(pssBot);

    auto* buttons = new QHBoxLayout;
    btnSave = new QPushButton(QStringLiteral("提交"), this);
    btnSave->setObjectName("btnSave");
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName("btnClose");
    for (QPushButton* b : {btnSave, btnClose})
        b->setMinimumSize(90, 32);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TFrmDisputeInfo::SaveDispute);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrmDisputeInfo::OpenDispute() {
    TraceScope trace("TFrmDisputeInfo.OpenDispute");
    try {
        INoticeManager* notices = GetNoticeManager();
        if (!notices || notices->LoadDispute(messageId_, extension_, dispute_) != 0) {
            TraceError("[TFrmDisputeInfo.OpenDispute]加载申诉争议失败" +
                       (notices ? notices->GetErrorText() : std::string()));
            return false;
        }
        FillForm();
        if (dispute_.submitted && !dispute_.fkrxm.empty()) {
            Ref<IUIService> ui = GetUIService();
            if (ui && ui->ShowQuestion("该争议申诉消息已提交成功，无需再反馈。您是否查看？") == 2)
                return false;
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmDisputeInfo.OpenDispute]") + e.what());
    }
    return true;
}

void TFrmDisputeInfo::SetTitle(const std::string& title, const std::string& sendTime) {
    lblSysTitle->setText(QString::fromStdString(title));
    lblFSSJ->setText(QString::fromStdString(sendTime));
}

void TFrmDisputeInfo::FillForm() {
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {edtzyssxh, &dispute_.zyssxh},       {edtsslxMc, &dispute_.sslxMc},
        {edtssrXm, &dispute_.ssrXm},         {edtssrSfzjlxMc, &dispute_.ssrSfzjlxMc},
        {edtssrSfzjhm, &dispute_.ssrSfzjhm}, {edtbcsm, &dispute_.bcsm}};
    for (const auto& [edit, value] : texts) {
        edit->setText(Shown(*value));
        edit->setReadOnly(!value->empty());
    }
    // A date the bureau did not give stays empty: the feedback must not send an invented one.
    for (const auto& [edit, value] :
         {std::pair{edtxqfkrq, &dispute_.xqfkrq}, std::pair{edtssrq, &dispute_.ssrq}}) {
        edit->setText(Shown(*value));
        edit->CommitText();
        edit->setReadOnly(!value->empty());
    }
    edtfksm->setText(Shown(dispute_.fksm));
    edtfkrxm->setText(Shown(dispute_.fkrxm));
    edtfkrlxdh->setText(Shown(dispute_.fkrlxdh));
    edtfkrq->setText(Shown(dispute_.fkrq));
}

void TFrmDisputeInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    ApplyState();
}

void TFrmDisputeInfo::ApplyState() {
    const bool open = !dispute_.submitted;
    for (QWidget* w : {static_cast<QWidget*>(btnSave), static_cast<QWidget*>(pssTop), pssBot, pssBot2})
        w->setEnabled(open);
    const bool income = dispute_.sslxDm == "10";
    pssCent->setVisible(income);
    pssBot2->setVisible(!income);
    // The dialog shrinks by the part it does not show.
    resize(860, income ? 720 : 470);
    FillGrid();
}

void TFrmDisputeInfo::FillGrid() {
    lines_ = ReadDisputeLines(dispute_.mxxx);
    vstInfo->setRowCount(static_cast<int>(lines_.size()));
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TDisputeMxInfo& l = lines_[i];
        const QString texts[] = {QString::number(i + 1),
                                 QString::fromStdString(l.sdxmMc),
                                 QString::fromStdString(l.skssq),
                                 QString::fromStdString(l.sre),
                                 QString::fromStdString(l.yjse),
                                 QString::fromStdString(l.sbrq),
                                 AnswerText(l.czbz)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            if (c != kAnswerColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            vstInfo->setItem(static_cast<int>(i), c, item);
        }
    }
    if (!lines_.empty()) {
        const std::string& first = lines_.front().czbz;
        if (first == "Y")
            rYes->setChecked(true);
        else if (first == "N")
            rNo->setChecked(true);
    }
}

void TFrmDisputeInfo::SetLineAnswer(int line, const std::string& answer) {
    if (line < 0 || static_cast<size_t>(line) >= lines_.size())
        return;
    lines_[size_t(line)].czbz = answer;
    if (QTableWidgetItem* item = vstInfo->item(line, kAnswerColumn))
        item->setText(AnswerText(answer));
}

bool TFrmDisputeInfo::DoCheck(std::string& detailJson, std::string& message) {
    try {
        DisputeFeedback feedback;
        feedback.typeCode = dispute_.sslxDm;
        feedback.number = dispute_.zyssxh;
        feedback.note = edtfksm->text().toStdString();
        feedback.person = edtfkrxm->text().toStdString();
        feedback.phone = edtfkrlxdh->text().toStdString();
        feedback.detailJson = dispute_.mxxx;
        feedback.lines = lines_;
        feedback.employed = rYes->isChecked() ? 1 : rNo->isChecked() ? 0 : -1;
        DisputeField field = DisputeField::None;
        if (CheckDisputeFeedback(feedback, detailJson, message, field))
            return true;
        QWidget* focus = field == DisputeField::Note     ? edtfksm
                         : field == DisputeField::Person ? edtfkrxm
                         : field == DisputeField::Phone  ? edtfkrlxdh
                                                         : nullptr;
        if (focus)
            focus->setFocus();
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmDisputeInfo.doCheck]") + e.what());
        return false;
    }
}

void TFrmDisputeInfo::SaveDispute() {
    TraceScope trace("TFrmDisputeInfo.SaveDispute");
    btnSave->setEnabled(false);
    try {
        std::string detailJson, message;
        if (!DoCheck(detailJson, message)) {
            btnSave->setEnabled(true);
            ShowText(message);
            return;
        }
        dispute_.sslxMc = edtsslxMc->text().toStdString();
        dispute_.xqfkrq = BureauDate(*edtxqfkrq);
        dispute_.ssrXm = edtssrXm->text().toStdString();
        dispute_.ssrSfzjlxMc = edtssrSfzjlxMc->text().toStdString();
        dispute_.ssrSfzjhm = edtssrSfzjhm->text().toStdString();
        dispute_.ssrq = BureauDate(*edtssrq);
        dispute_.bcsm = edtbcsm->text().toStdString();
        dispute_.fksm = edtfksm->text().toStdString();
        dispute_.fkrxm = edtfkrxm->text().toStdString();
        dispute_.fkrlxdh = edtfkrlxdh->text().toStdString();
        dispute_.fkrq = edtfkrq->text().toStdString();
        dispute_.mxxx = detailJson;
        INoticeManager* notices = GetNoticeManager();
        if (!notices || notices->SubmitDispute(dispute_, 0) != 0) {
            const std::string reason = notices ? notices->GetErrorText() : std::string();
            ShowText(reason.empty() ? "提交申诉争议反馈失败，请稍候重试。"
                                    : "提交申诉争议反馈失败，原因：" + reason);
            btnSave->setEnabled(true);
            TraceError("[TFrmDisputeInfo.SaveDispute] 提交申诉争议反馈失败");
            return;
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmDisputeInfo.SaveDispute]") + e.what());
        ShowText("提交申诉争议反馈失败，请稍候重试。");
        btnSave->setEnabled(true);
        return;
    }
    ShowText("提交反馈成功。");
    edtfkrq->setText(Shown(dispute_.fkrq));
}

void ShowDispute(const std::string& title, const std::string& sendTime, const std::string& extension,
                 int messageId) {
    TraceScope trace("ShowMessageInfo");
    try {
        TFrmDisputeInfo dialog(extension, messageId);
        if (!dialog.OpenDispute())
            return;
        dialog.SetTitle(title, sendTime);
        dialog.exec();
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowMessageInfo]") + e.what());
    }
}

}  // namespace kwo::inbox
