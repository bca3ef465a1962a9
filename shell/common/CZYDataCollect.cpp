#include "shell/common/CZYDataCollect.h"

#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/ShellServices.h"

namespace kwo::shell {

namespace {

QLabel* Required(const QString& caption, QWidget* parent) {
    return new QLabel(QStringLiteral("<span style='color:red'>*</span>") + caption, parent);
}

}  // namespace

TCZYFields::TCZYFields(ICZYManager* czy, QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight);
    edt_XM = new QLineEdit(this);
    edt_XM->setMaxLength(20);
    edt_SJ = new QLineEdit(this);
    edt_SJ->setMaxLength(11);
    // Digits only (pasting goes through the same filter; the 11-digit check still guards the value).
    edt_SJ->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edt_SJ));
    edt_GDDH = new QLineEdit(this);
    edt_GDDH->setMaxLength(30);
    edt_GDDH->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), edt_GDDH));
    cbb_GW = new QComboBox(this);
    if (czy)
        for (const QString& position : QString::fromStdString(czy->GetGWList()).split(QLatin1Char('\n')))
            if (!position.trimmed().isEmpty())
                cbb_GW->addItem(position.trimmed());
    edt_LXDZ = new QLineEdit(this);
    edt_LXDZ->setMaxLength(200);
    form->addRow(Required(QStringLiteral("姓名："), this), edt_XM);
    form->addRow(Required(QStringLiteral("手机："), this), edt_SJ);
    form->addRow(new QLabel(QStringLiteral("固定电话："), this), edt_GDDH);
    form->addRow(Required(QStringLiteral("岗位："), this), cbb_GW);
    form->addRow(new QLabel(QStringLiteral("联系地址："), this), edt_LXDZ);
}

void TCZYFields::Refuse(const std::string& message, QWidget* field) {
    ShowShellInfo(message);
    field->setFocus();
}

bool TCZYFields::CheckInput() {
    if (edt_XM->text().trimmed().isEmpty()) {
        Refuse(kOperatorNameMissingText, edt_XM);
        return false;
    }
    const std::string mobile = edt_SJ->text().trimmed().toStdString();
    if (mobile.empty()) {
        Refuse("请输入手机号码。", edt_SJ);
        return false;
    }
    Ref<IBaseFuncs> funcs;
    try {
        funcs = GetBaseFuncs();
    } catch (...) {
    }
    const bool mobileOk = funcs ? funcs->IsMobileNo(mobile) : mobile.size() == 11;
    if (!mobileOk) {
        Refuse(kOperatorMobileText, edt_SJ);
        return false;
    }
    if (cbb_GW->currentText().trimmed().isEmpty()) {
        Refuse(kOperatorJobMissingText, cbb_GW);
        return false;
    }
    return true;
}

bool TCZYFields::Store(ICZYManager& czy) {
    if (!CheckInput())
        return false;
    czy.SetXM(edt_XM->text().trimmed().toStdString());
    czy.SetSJ(edt_SJ->text().trimmed().toStdString());
    czy.SetGDDH(edt_GDDH->text().trimmed().toStdString());
    czy.SetGW(cbb_GW->currentText().trimmed().toStdString());
    czy.SetLXDZ(edt_LXDZ->text().trimmed().toStdString());
    czy.SetUpdateFlag(1);
    std::string field;
    if (czy.Validate(field) != 0) {
        QWidget* focus = field == "SJ"   ? static_cast<QWidget*>(edt_SJ)
                         : field == "GW" ? static_cast<QWidget*>(cbb_GW)
                         : field == "XM" ? static_cast<QWidget*>(edt_XM)
                                         : nullptr;
        ShowShellInfo(czy.GetErrorText());
        if (focus)
            focus->setFocus();
        return false;
    }
    if (czy.Save() == -1) {
        ShowShellInfo(czy.GetErrorText());
        return false;
    }
    return true;
}

Tfrm_CZYDataCollect::Tfrm_CZYDataCollect(Ref<ICZYManager> czy, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), czy_(ShellOperators(std::move(czy))) {
    setObjectName(QStringLiteral("Tfrm_CZYDataCollect"));
    SetTitle(QStringLiteral("办税人员基本信息"));
    SetClientSize(769, 385);
    btn_Close->hide();  // the data are needed: no way around them
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(40, 16, 40, 8);
    auto* intro = new QLabel(
        QStringLiteral("为厘清征纳双方责任，降低纳税人及办税人员在办税过程中涉及的税务风险，保障纳税人合法"
                       "权益，请您如实填写以下基本信息："),
        Body());
    intro->setWordWrap(true);
    v->addWidget(intro);
    fields_ = new TCZYFields(czy_.get(), Body());
    v->addWidget(fields_);
    edt_XM = fields_->edt_XM;
    edt_SJ = fields_->edt_SJ;
    edt_GDDH = fields_->edt_GDDH;
    cbb_GW = fields_->cbb_GW;
    edt_LXDZ = fields_->edt_LXDZ;
    btnSave1 = new QPushButton(QStringLiteral("保存"), this);
    btnSave1->setMinimumWidth(100);
    ButtonLayout()->addWidget(btnSave1);
    connect(btnSave1, &QPushButton::clicked, this, &Tfrm_CZYDataCollect::Save);
}

bool Tfrm_CZYDataCollect::Collect() {
    TraceScope trace("Tfrm_CZYDataCollect.Collect");
    try {
        if (!czy_ || !czy_->GetXM().empty())
            return false;
        exec();
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

void Tfrm_CZYDataCollect::Save() {
    TraceScope trace("Tfrm_CZYDataCollect.btnSave1Click");
    try {
        if (czy_ && fields_->Store(*czy_))
            accept();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::shell
