#include "filings/KJCGZHXJJLEditor.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "filings/FilingAccess.h"
#include "filings/FilingWidgets.h"
#include "filings/KJCGEditorParts.h"
#include "filings/filingservice/FilingTexts.h"
#include "filings/filingservice/KJCGManagers.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTEditLink.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

namespace {

using namespace kjcg;

const char* const kOtherHint = "勾选后请填写具体类型";
const char* const kAgentTypes[] = {"10", "20", "30", "40", "90"};

const std::vector<PersonColumn> kPersonColumns = {
    {"序号", 50, true, false, -1, 0, 0, 0},
    {"姓名", 200, false, false, 2, 4, 0, 0},
    {kFilingIdTypeCaption, 150, false, false, -1, 0, 0, 0},
    {kFilingIdNumberCaption, 200, false, false, 2, 6, 0, 0},
    {kCashRewardAmountCaption, 200, true, true, 0, 1, 0, 2},
    {kCashRewardDateCaption, 200, false, false, 1, 0, 0, 0},
};
enum PersonCol { cXH, cXM, cZZLX, cZZHM, cXJJLJE, cXJJLHQSJ };

class Tfrm_KJCGZHXJJLEditor : public TKJCGEditor {
  public:
    Tfrm_KJCGZHXJJLEditor(IKWO_YHBA_KJCGZHXJJLBASBInfo* info, IKWO_YHBA_KJCGZHXJJLBAManager* manager);
    int DoSave(bool interactive) override;

  protected:
    void FormCreate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ReadOnly() const override { return !KJCGOpen(info_->GetSBZT()); }
    TKWOEdit* Edit(QWidget* parent, const char* name, int maxLength, const std::string& value);
    void LoadRecord();
    void btnExportClick();
    void FillPersons();
    void PaintPersonRow(int row);
    bool CommitPerson(int row, int column, const QString& text, INsrItem* chosen) override;
    void AddPerson();
    void DeletePerson();
    void ShowOther();
    void LeaveOther();

    Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> info_;
    IKWO_YHBA_KJCGZHXJJLBAManager* manager_;
    Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> snapshot_;

    TKWOSpeedButton* btnSave_ = nullptr;
    QButtonGroup* agentTypes_ = nullptr;
    TKWOEdit* edtQT_ = nullptr;
    TKWOEdit* edtKJCGMC_ = nullptr;
    TKWOComboBox* cbxKJCGLX_ = nullptr;
    TKWOEdit* edtFZBM_ = nullptr;
    TKWOEdit* edtKJCGZSBH_ = nullptr;
    TKWOComboBox* cbxZHFS_ = nullptr;
    TKWOEdit* edtJSHTDJJG_ = nullptr;
    TKWOEdit* edtJSHTBH_ = nullptr;
    TKWOEdit* edtJSHTXMMC_ = nullptr;
    TKWOEdit* edtZHSRE_ = nullptr;
    TWendrixDateEdit* edtZHSRSJ_ = nullptr;
    TKWOEdit* edtGSJGWJH_ = nullptr;
    TKWOEdit* edtGSJGWJMC_ = nullptr;
    QTableWidget* vstPerson_ = nullptr;
    QTableWidget* vstSummary_ = nullptr;
};

// The fill-in instructions of the cash-reward form.
class Tfrm_XJJLEditDescription : public TEditDescription {
  public:
    explicit Tfrm_XJJLEditDescription(QWidget* parent)
        : TEditDescription(
              parent, "frm_XJJLEditDescription",
              {"一、适用范围",
               "本表适用于科技人员取得科技成果转化现金奖励（以下简称“现金奖励”）的，扣缴义务人向主管税务机关"
               "办"
               "理相关个人所得税备案时填报。",
               "二、报送期限",
               "扣缴义务人应于向科技人员实际发放现金奖励之日的次月15日内报送。",
               "三、表内各栏",
               "（一）扣缴义务人基本情况",
               "1．扣缴义务人名称：填写发放现金奖励的单位名称全称。",
               "2．纳税人识别号：填写扣缴义务人的纳税人识别号或统一社会信用代码。",
               "3．扣缴业务人类型：根据实际登记类型进行勾选，选择其他类型的，应在横线中写明符合规定的具体类型"
               "。",
               "（二）科技成果基本情况",
               "1．科技成果名称：填写科技成果的标准名称。",
               "2．科技成果类型：根据实际情况填写专利技术（含国防专利）、计算机软件著作权、集成电路布图设计专"
               "有"
               "权、植物新品种权、生物医药新品种，以及国务院有关主管部门确定的其他技术成果。",
               "3．发证部门：填写颁发科技成果证书的部门全称。",
               "4．科技成果证书编号：填写科技成果证书上的编号。",
               "（三）科技成果转化及现金奖励公示情况",
               "1．转化方式：根据实际转化方式进行勾选。",
               "2．技术合同登记机构：填写技术合同登记机构全称。",
               "3．技术合同编号：填写技术合同编号。",
               "4．技术合同项目名称：填写技术合同项目名称。",
               "5．取得转化收入金额：填写扣缴义务人本次发放现金奖励对应的职务科技成果转化收入金额。",
               "6．取得转化收入时间：填写扣缴义务人本次发放现金奖励对应的职务科技成果转化收入实际取得时间。",
               "7. 公示结果文件文号：填写列明科技人员取得现金奖励公示结果的文件文号。",
               "8. 公示结果文件名称：填写列明科技人员取得现金奖励公示结果的文件名称。",
               "（四）科技人员取得现金奖励基本情况",
               "1．姓名：填写取得现金奖励科技人员的姓名，中国境内无住所个人，其姓名应当用中、外文同时填写。",
               "2．身份证照类型：填写能识别取得现金奖励科技人员的唯一身份的身份证、军官证、士兵证、护照、港澳"
               "居民"
               "来往内地通行证、台湾居民来往大陆通行证等有效证照名称。",
               "3．身份证照号码：填写能识别取得现金奖励科技人员的唯一身份的号码。",
               "4．现金奖励金额：填写科技人员实际取得的现金奖励金额。",
               "5．现金奖励取得时间：填写科技人员实际取得的现金奖励的时间。",
               "四、本表一式二份。主管税务机关受理后，由扣缴义务人和主管税务机关分别留存。"},
              1400) {}
};

// A caption, with the red mark of a field that must be filled.
QLabel* Caption(QWidget* parent, const char* text, bool required) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText((required ? QStringLiteral("<span style='color:#FF0000'>*</span>") : QString()) +
                   QString::fromUtf8(text));
    return label;
}

Tfrm_KJCGZHXJJLEditor::Tfrm_KJCGZHXJJLEditor(IKWO_YHBA_KJCGZHXJJLBASBInfo* info,
                                             IKWO_YHBA_KJCGZHXJJLBAManager* manager)
    : TKJCGEditor("frm_KJCGZHXJJLEditor"), info_(info), manager_(manager) {
    StartWithRows(info_.get());

    TEditorFrame frame = EditorFrame(Body());
    btnSave_ = frame.btnSave;
    QWidget* content = frame.content;
    auto line = [&](QWidget* inner) { frame.Line(inner); };
    auto bandLine = [&](const char* name, const char* caption) { frame.BandLine(name, caption); };
    // A panel of fields laid out in a grid: caption, box, caption, box...
    auto panel = [&](int lines) {
        auto* box = new QWidget(content);
        box->setFixedHeight(34 * lines);
        auto* g = new QGridLayout(box);
        g->setContentsMargins(6, 2, 6, 2);
        g->setHorizontalSpacing(6);
        line(box);
        return g;
    };
    auto field = [&](QGridLayout* g, int row, int col, const char* caption, bool required, QWidget* w) {
        g->addWidget(Caption(g->parentWidget(), caption, required), row, 2 * col, Qt::AlignRight);
        w->setFixedHeight(26);
        g->addWidget(w, row, 2 * col + 1);
    };

    bandLine("lblAgent", "扣缴义务人基本情况");
    QGridLayout* agentPanel = panel(2);
    QWidget* ap = agentPanel->parentWidget();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    TKWOEdit* name = Edit(ap, "edtKJYWRMC", 0, agent ? agent->GetKJYWRMC() : "");
    TKWOEdit* number = Edit(ap, "edtNSRSBH", 0, agent ? agent->GetKJYWRBM() : "");
    for (TKWOEdit* e : {name, number}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet(QStringLiteral("color: #999999;"));
    }
    field(agentPanel, 0, 0, ui::kAgentNameColumn, false, name);
    field(agentPanel, 0, 1, ui::kTaxNumberColumn, false, number);
    auto* types = new QWidget(ap);
    auto* typesLine = new QHBoxLayout(types);
    typesLine->setContentsMargins(0, 0, 0, 0);
    agentTypes_ = new QButtonGroup(this);
    agentTypes_->setExclusive(true);
    const char* const buttonNames[] = {"rbGJKJJG", "rbGJGX", "rbMBKYJG", "rbMBGX", "rbQT"};
    for (int i = 0; i < 5; ++i) {
        auto* rb = new QRadioButton(Q(manager_->GetKJYWRLXMC(kAgentTypes[i])), types);
        rb->setObjectName(QString::fromLatin1(buttonNames[i]));
        rb->setEnabled(!ReadOnly());
        agentTypes_->addButton(rb, i);
        typesLine->addWidget(rb);
    }
    edtQT_ = Edit(types, "edtQT", 150, "");
    edtQT_->setFixedWidth(200);
    edtQT_->setStyleSheet(QStringLiteral("border: none; border-bottom: 1px solid #999999;"));
    edtQT_->installEventFilter(this);
    typesLine->addWidget(edtQT_);
    typesLine->addStretch();
    agentPanel->addWidget(Caption(ap, kAgentTypeCaption, true), 1, 0, Qt::AlignRight);
    agentPanel->addWidget(types, 1, 1, 1, 3);
    connect(agentTypes_, &QButtonGroup::idClicked, this, [this] { ShowOther(); });

    bandLine("lblAchievement", kAchievementBasicsCaption);
    QGridLayout* achievement = panel(1);
    QWidget* cp = achievement->parentWidget();
    edtKJCGMC_ = Edit(cp, "edtKJCGMC", 200, info_->GetKJCGMC());
    cbxKJCGLX_ = new TKWOComboBox(cp);
    cbxKJCGLX_->setObjectName(QStringLiteral("cbxKJCGLX"));
    edtFZBM_ = Edit(cp, "edtFZBM", 100, info_->GetFZBM());
    edtKJCGZSBH_ = Edit(cp, "edtKJCGZSBH", 50, info_->GetKJCGZSBH());
    field(achievement, 0, 0, kAchievementNameCaption, true, edtKJCGMC_);
    field(achievement, 0, 1, kAchievementTypeCaption, true, cbxKJCGLX_);
    field(achievement, 0, 2, "发证部门", false, edtFZBM_);
    field(achievement, 0, 3, kAchievementCertificateCaption, false, edtKJCGZSBH_);

    bandLine("lblConversion", "科技成果奖励及公示情况");
    QGridLayout* conversion = panel(2);
    QWidget* vp = conversion->parentWidget();
    cbxZHFS_ = new TKWOComboBox(vp);
    cbxZHFS_->setObjectName(QStringLiteral("cbxZHFS"));
    edtJSHTDJJG_ = Edit(vp, "edtJSHTDJJG", 100, info_->GetJSHTDJJG());
    edtJSHTBH_ = Edit(vp, "edtJSHTBH", 150, info_->GetJSHTBH());
    edtJSHTXMMC_ = Edit(vp, "edtJSHTXMMC", 100, info_->GetJSHTXMMC());
    edtZHSRE_ = Edit(vp, "edtZHSRE", 0, "");
    edtZHSRE_->SetInputStyle(TInputStyle::ISNumber);
    edtZHSRE_->SetDecimalLength(2);
    edtZHSRE_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtZHSRSJ_ = new TWendrixDateEdit(vp);
    edtZHSRSJ_->setObjectName(QStringLiteral("edtZHSRSJ"));
    edtZHSRSJ_->setPlaceholderText(QString::fromUtf8(ui::kDateHint));
    edtGSJGWJH_ = Edit(vp, "edtGSJGWJH", 50, info_->GetGSJGWJH());
    edtGSJGWJMC_ = Edit(vp, "edtGSJGWJMC", 100, info_->GetGSJGWJMC());
    field(conversion, 0, 0, "转化方式", true, cbxZHFS_);
    field(conversion, 0, 1, kContractRegistrarCaption, false, edtJSHTDJJG_);
    field(conversion, 0, 2, kContractNumberCaption, false, edtJSHTBH_);
    field(conversion, 0, 3, kContractProjectCaption, true, edtJSHTXMMC_);
    field(conversion, 1, 0, kConversionIncomeAmountCaption, true, edtZHSRE_);
    field(conversion, 1, 1, kConversionIncomeDateCaption, true, edtZHSRSJ_);
    field(conversion, 1, 2, kPublicityFileNumberCaption, false, edtGSJGWJH_);
    field(conversion, 1, 3, kPublicityFileNameCaption, true, edtGSJGWJMC_);
    // A filing being declared or declared is only shown.
    for (TKWOEdit* e : {edtKJCGMC_, edtFZBM_, edtKJCGZSBH_, edtJSHTDJJG_, edtJSHTBH_, edtJSHTXMMC_, edtZHSRE_,
                        static_cast<TKWOEdit*>(edtZHSRSJ_), edtGSJGWJH_, edtGSJGWJMC_, edtQT_})
        e->setReadOnly(ReadOnly());
    for (TKWOComboBox* c : {cbxKJCGLX_, cbxZHFS_})
        c->setEnabled(!ReadOnly());

    static_cast<QLabel*>(frame.BandLine("lblPerson", ""))
        ->setText(QStringLiteral("<span style='color:#FF0000'>*</span>科技人员取得现金奖励基本情况"));
    TSideMarks* personSide = PersonGridLine(frame, 284, kPersonColumns, vstPerson_, vstSummary_);
    frame.rows->addStretch();

    // The summary takes the grid's columns but sums nothing.
    for (size_t c = 0; c < kPersonColumns.size(); ++c) {
        auto* sum = new QTableWidgetItem(QStringLiteral("---"));
        sum->setTextAlignment((kPersonColumns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        vstSummary_->setItem(0, static_cast<int>(c), sum);
    }
    personSide->OnAdd = [this] {
        EndEdits({vstPerson_});
        AddPerson();
    };
    personSide->OnDelete = [this] {
        EndEdits({vstPerson_});
        DeletePerson();
    };

    // The full text of a box is its hint.
    for (TKWOEdit* e : {edtKJCGMC_, edtFZBM_, edtKJCGZSBH_, edtJSHTDJJG_, edtJSHTBH_, edtJSHTXMMC_, edtZHSRE_,
                        edtGSJGWJH_, edtGSJGWJMC_})
        e->installEventFilter(this);
    connect(cbxKJCGLX_, &QComboBox::currentTextChanged, cbxKJCGLX_, &QWidget::setToolTip);

    LoadRecord();
    btnSave_->setEnabled(!ReadOnly());
    connect(btnSave_, &TKWOSpeedButton::OnClick, this, [this] { btnSaveClick(); });
    connect(frame.btnExport, &TKWOSpeedButton::OnClick, this, [this] { btnExportClick(); });
    connect(frame.btnHelp, &TKWOSpeedButton::OnClick, this, [this] {
        Tfrm_XJJLEditDescription help(this);
        help.exec();
    });
    SetClientSize(1334, 680);
}

TKWOEdit* Tfrm_KJCGZHXJJLEditor::Edit(QWidget* parent, const char* name, int maxLength,
                                      const std::string& value) {
    auto* e = new TKWOEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setText(Q(value));
    return e;
}

void Tfrm_KJCGZHXJJLEditor::LoadRecord() {
    for (const std::string& n : manager_->GetKJCGLXList())
        cbxKJCGLX_->addItem(Q(n));
    for (const std::string& n : manager_->GetZHFSList())
        cbxZHFS_->addItem(Q(n));
    cbxKJCGLX_->setCurrentIndex(-1);
    cbxZHFS_->setCurrentIndex(-1);
    const std::string type = info_->GetKJYWRLX();
    for (int i = 0; i < 5; ++i)
        if (type == kAgentTypes[i])
            agentTypes_->button(i)->setChecked(true);
    if (type == "90")
        edtQT_->setText(Q(info_->GetQTLX()));
    LeaveOther();
    if (!info_->GetKJCGLX().empty())
        cbxKJCGLX_->setCurrentText(Q(manager_->GetKJCGLXMC(info_->GetKJCGLX())));
    if (!info_->GetZHFS().empty())
        cbxZHFS_->setCurrentText(Q(manager_->GetZHFSMC(info_->GetZHFS())));
    edtZHSRE_->SetValue(info_->GetZHSRE().ToDouble());
    edtZHSRSJ_->setText(Q(info_->GetZHSRSJ()));
    ShowOther();
}

bool Tfrm_KJCGZHXJJLEditor::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<TKWOEdit*>(watched);
    if (edit == edtQT_ && event->type() == QEvent::FocusIn && !ReadOnly() &&
        edtQT_->text() == QString::fromUtf8(kOtherHint)) {
        edtQT_->clear();
        edtQT_->setStyleSheet(edtQT_->styleSheet() + QStringLiteral("color: #333333;"));
    } else if (edit == edtQT_ && event->type() == QEvent::FocusOut) {
        LeaveOther();
    } else if (edit && edit != edtQT_ && event->type() == QEvent::Enter) {
        edit->setToolTip(edit->text().trimmed().isEmpty() ? QString() : edit->text());
    }
    return TKJCGEditor::eventFilter(watched, event);
}

void Tfrm_KJCGZHXJJLEditor::LeaveOther() {
    static const QString underline = QStringLiteral("border: none; border-bottom: 1px solid #999999;");
    if (edtQT_->text().trimmed().isEmpty() || edtQT_->text() == QString::fromUtf8(kOtherHint)) {
        const QSignalBlocker quiet(edtQT_);
        edtQT_->setText(QString::fromUtf8(kOtherHint));
        edtQT_->setStyleSheet(underline + QStringLiteral("color: #C9C9C9;"));
        edtQT_->setToolTip(QString());
    } else {
        edtQT_->setStyleSheet(underline + QStringLiteral("color: #333333;"));
        edtQT_->setToolTip(edtQT_->text());
    }
}

void Tfrm_KJCGZHXJJLEditor::ShowOther() {
    edtQT_->setVisible(agentTypes_->checkedId() == 4);
}

void Tfrm_KJCGZHXJJLEditor::FormCreate() {
    TKJCGEditor::FormCreate();
    FillPersons();
    snapshot_ = manager_->NewSBInfo();
    snapshot_->Assign(info_.get());
}

void Tfrm_KJCGZHXJJLEditor::FillPersons() {
    TraceScope trace("Tfrm_KJCGZHXJJLEditor.vstPersonInitNode");
    FillRows(vstPerson_, info_->GetXJJLItems()->GetCount(), [this](int r) { PaintPersonRow(r); });
}

void Tfrm_KJCGZHXJJLEditor::PaintPersonRow(int r) {
    Ref<IKWO_YHBA_KJCGZHXJJLBAItem> row = info_->GetXJJLItems()->GetRow(r);
    if (!row)
        return;
    auto set = [&](int column, const QString& text) {
        SetPersonCell(vstPerson_, kPersonColumns, r, column, text);
    };
    PaintPayee(vstPerson_, r, row.get(), !ReadOnly());
    set(cXJJLJE, QString::asprintf("%.2f", row->GetXJJLJE().ToDouble()));
    set(cXJJLHQSJ, Q(row->GetXJJLHQSJ()));
}

bool Tfrm_KJCGZHXJJLEditor::CommitPerson(int r, int column, const QString& text, INsrItem* chosen) {
    Ref<IKWO_YHBA_KJCGZHXJJLBAItem> row = info_->GetXJJLItems()->GetRow(r);
    if (!row)
        return false;
    const std::string value = text.toStdString();
    switch (column) {
        case cXM:
        case cZZHM:
            TakePayee(row.get(), column == cXM, text, chosen);
            break;
        case cXJJLJE:
            row->SetXJJLJE(Amount::Parse(value).value_or(Amount()));
            break;
        case cXJJLHQSJ:
            row->SetXJJLHQSJ(value);
            break;
        default:
            return false;
    }
    // The editor writes nothing into the cell: the row is painted from its record.
    PaintPersonRow(r);
    return true;
}

void Tfrm_KJCGZHXJJLEditor::AddPerson() {
    TraceScope trace("Tfrm_KJCGZHXJJLEditor.AddPerson");
    if (AppendRow(manager_, manager_->NewXJJLItem(), info_->GetXJJLItems().get(), info_->GetWYID()))
        FillPersons();
}

void Tfrm_KJCGZHXJJLEditor::DeletePerson() {
    TraceScope trace("Tfrm_KJCGZHXJJLEditor.DeleteSeletedPersons");
    Ref<IKWO_YHBA_KJCGZHXJJLBAItems> list = info_->GetXJJLItems();
    if (!DeleteSelectedRow(vstPerson_, list.get()))
        return;
    if (list->GetCount() == 0)
        AddPerson();
    else
        FillPersons();
}

int Tfrm_KJCGZHXJJLEditor::DoSave(bool interactive) {
    TraceScope trace("Tfrm_KJCGZHXJJLEditor.DoSave");
    try {
        EndEdits({vstPerson_});
        // With no button chosen the stored type stays as it was.
        if (const int type = agentTypes_->checkedId(); type >= 0) {
            info_->SetKJYWRLX(kAgentTypes[type]);
            if (type == 4) {
                const QString other = edtQT_->text();
                info_->SetQTLX(other == QString::fromUtf8(kOtherHint) ? std::string() : other.toStdString());
            }
        }
        info_->SetKJCGMC(edtKJCGMC_->text().toStdString());
        info_->SetKJCGLX(manager_->GetKJCGLXDM(cbxKJCGLX_->currentText().toStdString()));
        info_->SetFZBM(edtFZBM_->text().toStdString());
        info_->SetKJCGZSBH(edtKJCGZSBH_->text().toStdString());
        info_->SetZHFS(manager_->GetZHFSDM(cbxZHFS_->currentText().toStdString()));
        info_->SetJSHTDJJG(edtJSHTDJJG_->text().toStdString());
        info_->SetJSHTBH(edtJSHTBH_->text().toStdString());
        info_->SetJSHTXMMC(edtJSHTXMMC_->text().toStdString());
        info_->SetZHSRE(edtZHSRE_->AmountValue().value_or(Amount()));
        info_->SetZHSRSJ(edtZHSRSJ_->text().toStdString());
        info_->SetGSJGWJH(edtGSJGWJH_->text().toStdString());
        info_->SetGSJGWJMC(edtGSJGWJMC_->text().toStdString());
        return SaveEdited(manager_, info_.get(), snapshot_.get(), interactive,
                          [this] { return OnlyBlankRows(info_.get()); });
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KJCGZHXJJLEditor.DoSave]") + e.what());
        return -1;
    }
}

void Tfrm_KJCGZHXJJLEditor::btnExportClick() {
    TraceScope trace("Tfrm_KJCGZHXJJLEditor.btnExportClick");
    try {
        if (!ReadOnly() && DoSave(true) != 0)
            return;
        // The manager writes an .xlsx workbook, so the file is named for what it holds.
        ExportForm(manager_, info_.get(), "科技成果转化现金奖励备案表.xlsx", "xlsx");
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_KJCGZHXJJLEditor.btnExportClick]") + e.what());
    }
}

}  // namespace

bool ShowKJCGZHXJJLEditor(IKWO_YHBA_KJCGZHXJJLBASBInfo* info) {
    return kjcg::ShowEditor<Tfrm_KJCGZHXJJLEditor>(info, info ? GetKWO_YHBA_KJCGZHXJJLBAManager() : nullptr);
}

}  // namespace kwo::ui
