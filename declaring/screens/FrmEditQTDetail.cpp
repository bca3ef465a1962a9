#include "declaring/screens/FrmEditQTDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "declaring/screens/DeclareRoutines.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"

namespace kwo::ui {

namespace {

// The largest amount the columns hold.
constexpr Amount kLimit = Amount::FromUnits(99999999999999999);

QString Money(Amount amount) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    return QString::fromStdString(funcs ? funcs->FormatMoney(2, amount) : amount.Format(2));
}

Amount AmountOf(const std::string& text) {
    return Amount::Parse(text).value_or(Amount());
}

TKWOEdit* NumberEdit(QWidget* parent, const char* name) {
    auto* edit = new TKWOEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetInputStyle(TInputStyle::IsCurrency);
    edit->SetDecimalLength(2);
    // Twelve characters typed; a stored amount shows whole however long.
    edit->SetTypedLength(12);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(160);
    return edit;
}

}  // namespace

TfrmEditQTDetail::TfrmEditQTDetail(const TQTDetailTexts& texts, QWidget* parent)
    : Tfrm_CustomedDlg(parent), texts_(texts) {
    setObjectName(QStringLiteral("TfrmEditQTDetail"));
    SetTitle(QString::fromUtf8(texts.title));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(24, 12, 24, 8);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(12);
    auto pair = [&](const QString& caption, int row, int col) {
        top->addWidget(new QLabel(caption, Body()), row, col);
        auto* value = new QLabel(Body());
        value->setStyleSheet(QString::fromUtf8("color: #333333;"));
        top->addWidget(value, row, col + 1);
        return value;
    };
    lblGH = pair(QStringLiteral("工号："), 0, 0);
    lblXM = pair(QStringLiteral("姓名："), 0, 2);
    lblZZLX = pair(QStringLiteral("证照类型："), 1, 0);
    lblZZHM = pair(QStringLiteral("证照号码："), 1, 2);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    body->addLayout(top);
    auto* middle = new QHBoxLayout;
    edtEdtTZDK = NumberEdit(Body(), "edtEdtTZDK");
    edtEdtQT = NumberEdit(Body(), "edtEdtQT");
    middle->addWidget(new QLabel(QStringLiteral("投资抵扣："), Body()));
    middle->addWidget(edtEdtTZDK);
    middle->addSpacing(24);
    middle->addWidget(new QLabel(QStringLiteral("其他："), Body()));
    middle->addWidget(edtEdtQT);
    middle->addStretch();
    body->addSpacing(8);
    body->addLayout(middle);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("合计："), Body()));
    lblQTSum = new QLabel(QStringLiteral("0.00"), Body());
    lblQTSum->setObjectName(QStringLiteral("lblQTSum"));
    lblQTSum->setMinimumWidth(240);
    lblQTSum->setStyleSheet(QString::fromUtf8("color: #333333; font-weight: bold;"));
    bottom->addWidget(lblQTSum);
    bottom->addStretch();
    body->addSpacing(8);
    body->addLayout(bottom);
    // The balloon goes with the focus; the reason stays here until the next save.
    lblHint = new QLabel(Body());
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setStyleSheet(QString::fromUtf8("color: #E6454A;"));
    body->addSpacing(4);
    body->addWidget(lblHint);
    body->addStretch();
    const std::vector<QPushButton*> buttons = AddBarButtons(*this, {"保存", "关闭"});
    btnSave = buttons[0];
    btnCancel = buttons[1];
    connect(btnSave, &QPushButton::clicked, this, &TfrmEditQTDetail::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtEdtTZDK, &QLineEdit::textChanged, this, &TfrmEditQTDetail::edtEdtTZDKChange);
    connect(edtEdtQT, &QLineEdit::textChanged, this, &TfrmEditQTDetail::edtEdtTZDKChange);
    SetClientSize(571, 280);
}

void TfrmEditQTDetail::DoFormInit(IBusinessObject* item) {
    TraceScope scope("TTfrmEditQTDetail.DoFormInit");
    item_ = Ref<IBusinessObject>(item);
    if (!item)
        return;
    try {
        lblGH->setText(QString::fromStdString(item->GetPropTextByName("GH")));
        lblXM->setText(QString::fromStdString(item->GetPropTextByName("XM")));
        lblZZHM->setText(QString::fromStdString(item->GetPropTextByName("ZZHM")));
        if (item->PropExists("TZDK"))
            edtEdtTZDK->SetAmountValue(AmountOf(item->GetPropTextByName("TZDK")));
        if (item->PropExists("QT"))
            edtEdtQT->SetAmountValue(AmountOf(item->GetPropTextByName("QT")));
        if (item->PropExists("QTHJ"))
            lblQTSum->setText(QString::fromStdString(item->GetPropTextByName("QTHJ")));
        // The code stands until the dictionary names it.
        const std::string zzlx = item->GetPropTextByName("ZZLX");
        lblZZLX->setText(QString::fromStdString(zzlx));
        lblZZLX->setText(QString::fromStdString(GetZZLXCodeDict()->GetNameByCode(zzlx)));
    } catch (const std::exception& e) {
        TraceError(std::string("[TTfrmEditQTDetail.DoFormInit]异常：") + e.what());
    }
}

void TfrmEditQTDetail::SetEditable(bool editable) {
    edtEdtTZDK->setEnabled(editable);
    edtEdtQT->setEnabled(editable);
    btnSave->setEnabled(editable);
}

void TfrmEditQTDetail::edtEdtTZDKChange() {
    sum_ = edtEdtTZDK->AmountValue().value_or(Amount()) + edtEdtQT->AmountValue().value_or(Amount());
    lblQTSum->setText(Money(sum_));
}

bool TfrmEditQTDetail::btnSaveClick() {
    edtEdtTZDK->SetCustomedHintText({});
    edtEdtQT->SetCustomedHintText({});
    lblHint->clear();
    const std::optional<Amount> tzdk = edtEdtTZDK->AmountValue();
    const std::optional<Amount> qt = edtEdtQT->AmountValue();
    const auto refuse = [this](TKWOEdit* edit, const QString& hint) {
        edit->SetCustomedHintText(hint);
        lblHint->setText(hint);
        edit->setFocus();
        return false;
    };
    // A pasted text that is no number is refused rather than taken as 0.
    if (!tzdk || *tzdk < Amount())
        return refuse(edtEdtTZDK, QStringLiteral("[投资抵扣]不能小于0"));
    if (*tzdk > kLimit)
        return refuse(edtEdtTZDK, QStringLiteral("[投资抵扣]数值超出范围"));
    if (!qt || *qt < Amount())
        return refuse(edtEdtQT, QStringLiteral("[其他]不能小于0"));
    if (*qt > kLimit)
        return refuse(edtEdtQT, QStringLiteral("[其他]数值超出范围"));
    edtEdtTZDKChange();
    const Amount income = item_ ? AmountOf(item_->GetPropTextByName("SRE")) : Amount();
    if (income < sum_)
        return refuse(edtEdtTZDK, QString::fromUtf8(texts_.aboveIncome).arg(Money(income)));
    accept();
    return true;
}

void TfrmEditQTDetail::WriteBack() {
    if (!item_)
        return;
    if (item_->PropExists("TZDK"))
        item_->SetPropTextByName("TZDK", edtEdtTZDK->AmountValue().value_or(Amount()).Format(2));
    if (item_->PropExists("QT"))
        item_->SetPropTextByName("QT", edtEdtQT->AmountValue().value_or(Amount()).Format(2));
}

bool ShowQTDetail(IBusinessObject* item, bool editable, const TQTDetailTexts& texts, QWidget* parent) {
    // One detail dialog at a time.
    static QPointer<TfrmEditQTDetail> shown;
    if (!item || shown)
        return false;
    TfrmEditQTDetail dialog(texts, parent);
    shown = &dialog;
    dialog.DoFormInit(item);
    dialog.SetEditable(editable);
    const bool saved = dialog.exec() == QDialog::Accepted;
    if (saved)
        dialog.WriteBack();
    return saved;
}

}  // namespace kwo::ui
