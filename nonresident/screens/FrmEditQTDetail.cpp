#include "nonresident/screens/FrmEditQTDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "nonresident/screens/FJMScreenServices.h"
#include "ui/declaring/DeclareRoutines.h"

namespace kwo::fjmscreens {

namespace {

// The largest amount the columns hold.
constexpr Amount kLimit = Amount::FromUnits(99999999999999999);

Amount AmountOf(ui::TKWOEdit* edit) {
    return edit->AmountValue().value_or(Amount());
}

QString Money(Amount amount) {
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    return QString::fromStdString(funcs ? funcs->FormatMoney(2, amount) : amount.Format(2));
}

ui::TKWOEdit* NumberEdit(QWidget* parent, const char* name) {
    auto* edit = new ui::TKWOEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetInputStyle(ui::TInputStyle::IsCurrency);
    edit->SetDecimalLength(2);
    edit->setMaxLength(12);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(160);
    return edit;
}

}  // namespace

TfrmEditQTDetail::TfrmEditQTDetail(QWidget* parent) : ui::Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("TfrmEditQTDetail"));
    SetTitle(QStringLiteral("股权转让所得其他扣除明细填写"));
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
    body->addStretch();
    const std::vector<QPushButton*> buttons = ui::AddBarButtons(*this, {"保存", "关闭"});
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
    lblGH->setText(QString::fromStdString(item->GetPropTextByName("GH")));
    lblXM->setText(QString::fromStdString(item->GetPropTextByName("XM")));
    lblZZLX->setText(QString::fromStdString(ZZLXName(item->GetPropTextByName("ZZLX"))));
    lblZZHM->setText(QString::fromStdString(item->GetPropTextByName("ZZHM")));
    const auto amount = [&](const char* prop) {
        return Amount::Parse(item->GetPropTextByName(prop)).value_or(Amount());
    };
    if (item->PropExists("TZDK"))
        edtEdtTZDK->SetAmountValue(amount("TZDK"));
    if (item->PropExists("QT"))
        edtEdtQT->SetAmountValue(amount("QT"));
    if (item->PropExists("QTHJ"))
        lblQTSum->setText(QString::fromStdString(item->GetPropTextByName("QTHJ")));
}

void TfrmEditQTDetail::SetEditable(bool editable) {
    edtEdtTZDK->setEnabled(editable);
    edtEdtQT->setEnabled(editable);
    btnSave->setEnabled(editable);
}

void TfrmEditQTDetail::edtEdtTZDKChange() {
    sum_ = AmountOf(edtEdtTZDK) + AmountOf(edtEdtQT);
    lblQTSum->setText(Money(sum_));
}

bool TfrmEditQTDetail::btnSaveClick() {
    edtEdtTZDK->SetCustomedHintText({});
    edtEdtQT->SetCustomedHintText({});
    const Amount tzdk = AmountOf(edtEdtTZDK);
    const Amount qt = AmountOf(edtEdtQT);
    const auto refuse = [](ui::TKWOEdit* edit, const QString& hint) {
        edit->SetCustomedHintText(hint);
        edit->setFocus();
        return false;
    };
    if (tzdk < Amount())
        return refuse(edtEdtTZDK, QStringLiteral("[投资抵扣]不能小于0"));
    if (tzdk > kLimit)
        return refuse(edtEdtTZDK, QStringLiteral("[投资抵扣]数值超出范围"));
    if (qt < Amount())
        return refuse(edtEdtQT, QStringLiteral("[其他]不能小于0"));
    if (qt > kLimit)
        return refuse(edtEdtQT, QStringLiteral("[其他]数值超出范围"));
    const Amount income =
        item_ ? Amount::Parse(item_->GetPropTextByName("SRE")).value_or(Amount()) : Amount();
    if (income < tzdk + qt)
        return refuse(edtEdtTZDK, QStringLiteral("[其他合计]不能大于[收入][%1]").arg(Money(income)));
    edtEdtTZDKChange();
    accept();
    return true;
}

void TfrmEditQTDetail::WriteBack() {
    if (!item_)
        return;
    if (item_->PropExists("TZDK"))
        item_->SetPropTextByName("TZDK", AmountOf(edtEdtTZDK).Format(2));
    if (item_->PropExists("QT"))
        item_->SetPropTextByName("QT", AmountOf(edtEdtQT).Format(2));
}

bool ShowQTDetail(IBusinessObject* item, bool editable) {
    // One detail dialog at a time.
    static QPointer<TfrmEditQTDetail> shown;
    if (shown)
        return false;
    TfrmEditQTDetail dialog;
    shown = &dialog;
    dialog.DoFormInit(item);
    dialog.SetEditable(editable);
    const bool saved = dialog.exec() == QDialog::Accepted;
    if (saved)
        dialog.WriteBack();
    return saved;
}

}  // namespace kwo::fjmscreens
