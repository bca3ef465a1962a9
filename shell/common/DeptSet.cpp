#include "shell/common/DeptSet.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/common/DepartmentDialogs.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

TDealBMXXResult Refused(const char* field, std::string message) {
    return {false, field, std::move(message)};
}

}  // namespace

TDealBMXXResult DealBMXX(IKjywrInfo* agent, const std::vector<CompanyEntry>& companies, bool enabled,
                         const std::string& number, const std::string& name) {
    TraceScope trace("TRegistClass.DealBMXX");
    try {
        if (!agent || agent->GetFBMSBBABZ() == 0)
            return Refused("", "当前企业未进行分部门申报备案，不能设置部门信息。");
        const std::string code = agent->GetKJYWRBM();
        const std::string bmbh(Trim(number)), bmmc(Trim(name));
        for (const CompanyEntry& other : companies) {
            if (other.id == agent->GetKJYWRID() || !EqualsNoCase(other.code, code))
                continue;
            if (enabled && other.departmentEnabled && Trim(other.departmentNo) == bmbh)
                return Refused("BMBH", kDepartmentNumberTakenText);
            if (!enabled && !other.departmentEnabled)
                return Refused("FBMSBSFQY",
                               "已存在同税号未分部门申报的企业，请勿取消当前企业的分部门申报功能。");
        }
        if (enabled) {
            if (bmbh.empty() || bmbh.size() > 3 ||
                !std::all_of(bmbh.begin(), bmbh.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Refused("BMBH", kDepartmentNumberHint);
            const qsizetype length = QString::fromStdString(bmmc).size();
            if (length < 1 || length > 10)
                return Refused("BMMC", kDepartmentNameHint);
        }
        agent->SetFBMSBSFQY(enabled);
        agent->SetBMBH(enabled ? bmbh : std::string());
        agent->SetBMMC(enabled ? bmmc : std::string());
        agent->SetFBMSBZT(0);
        return {true, "", ""};
    } catch (const std::exception& e) {
        trace.Error(std::string("[TRegistClass.DealBMXX]") + e.what());
        return Refused("", "部门信息保存失败。");
    }
}

std::string DepartmentCaption(IKjywrInfo& agent) {
    if (agent.GetFBMSBSFQY())
        return agent.GetKJYWRMC() + "-" + agent.GetBMMC() + "[" + agent.GetKJYWRBM() + "-" + agent.GetBMBH() +
               "]";
    return agent.GetKJYWRMC() + "[" + agent.GetKJYWRBM() + "]";
}

TFrmDeptSet::TFrmDeptSet(bool declarationsExist, Ref<IDKDJCompanyManager> companies, QWidget* parent)
    : Tfrm_CustomEx("DeptSet", parent), companies_(ShellCompanies(std::move(companies))) {
    const TSettingsPageFrame frame =
        LayOutSettingsPage(*this, QStringLiteral("部门设置"), "btnSave", QStringLiteral("部门设置"));
    btnSave = frame.save;
    QWidget* sheet = frame.sheet;
    sheet->setObjectName(QStringLiteral("pnlDlgClient"));
    sheet->setAutoFillBackground(true);
    sheet->setStyleSheet(QStringLiteral("#pnlDlgClient { background: white; }"));
    auto* body = new QVBoxLayout(sheet);
    body->setContentsMargins(30, 20, 30, 20);
    chkSFQYFBM = new QCheckBox(QString::fromUtf8(kEnableDepartmentsCaption), sheet);
    chkSFQYFBM->setObjectName(QStringLiteral("chkSFQYFBM"));
    chkSFQYFBM->setToolTip(
        QStringLiteral("适用于每月需分批次进行多次扣缴申报的单位，同一自然人（人员）请勿在同税号的不同部门中"
                       "重复添加或申报。"));
    body->addWidget(chkSFQYFBM);
    auto* form = new QFormLayout;
    auto field = [&](const char* objectName, const char* hint, int maxLength) {
        auto* edit = new QLineEdit(sheet);
        edit->setObjectName(QString::fromLatin1(objectName));
        edit->setFixedWidth(260);
        edit->setMaxLength(maxLength);
        Tfrm_CustomDlgNew::SetHint(edit, QString::fromUtf8(hint));
        edit->setStyleSheet(QStringLiteral("color: #666666;"));  // 6710886, the typed text
        return edit;
    };
    edtBMBH = field("edtBMBH", kDepartmentNumberHint, 3);
    edtBMMC = field("edtBMMC", kDepartmentNameHint, 10);
    const QString star = QStringLiteral("<span style='color:red'>*</span>");
    form->addRow(new QLabel(star + QStringLiteral("部门编号："), sheet), edtBMBH);
    form->addRow(new QLabel(star + QStringLiteral("部门名称："), sheet), edtBMMC);
    body->addLayout(form);
    for (const char* tip : {"温馨提示：", kDepartmentsNote1, kDepartmentsNote2, kDepartmentsNote3}) {
        auto* label = new QLabel(QString::fromUtf8(tip), sheet);
        label->setStyleSheet(QStringLiteral("color: gray;"));
        body->addWidget(label);
    }
    body->addStretch();

    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const bool enabled = agent && agent->GetFBMSBSFQY();
    chkSFQYFBM->setChecked(enabled);
    // Once declared by department, the agent stays so: the switch and the number are fixed.
    chkSFQYFBM->setEnabled(!(enabled && declarationsExist));
    if (enabled) {
        edtBMBH->setText(QString::fromStdString(agent->GetBMBH()));
        edtBMMC->setText(QString::fromStdString(agent->GetBMMC()));
    }
    edtBMBH->setReadOnly(!enabled || !chkSFQYFBM->isEnabled());
    edtBMMC->setReadOnly(!enabled);
    connect(chkSFQYFBM, &QCheckBox::clicked, this, [this] { chkSFQYFBMClick(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
}

void TFrmDeptSet::chkSFQYFBMClick() {
    const bool on = chkSFQYFBM->isChecked();
    edtBMBH->setReadOnly(!on);
    edtBMMC->setReadOnly(!on);
    if (!on) {
        edtBMBH->clear();
        edtBMMC->clear();
    }
}

void TFrmDeptSet::btnSaveClick() {
    const bool on = chkSFQYFBM->isChecked();
    const std::string number = edtBMBH->text().trimmed().toStdString();
    const std::string name = edtBMMC->text().trimmed().toStdString();
    auto told = [](const std::string& message, QLineEdit* focus) {
        ShowShellInfo(message);
        if (focus)
            focus->setFocus();
    };
    if (on && number.empty())
        return told(kDepartmentNumberMissingText, edtBMBH);
    if (on && name.empty())
        return told("请输入部门名称。", edtBMMC);
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!companies_ || !agent)
        return told("部门信息保存失败。", nullptr);
    // The record changes only once the company manager stored the new values.
    Ref<IKjywrInfo> edited = GetGlobalVars()->NewKjywrInfo();
    edited->AssignFrom(agent.get());
    const TDealBMXXResult dealt = DealBMXX(edited.get(), companies_->GetCompanies(), on, number, name);
    if (!dealt.ok)
        return told(dealt.message, dealt.field == "BMBH"   ? edtBMBH
                                   : dealt.field == "BMMC" ? edtBMMC
                                                           : nullptr);
    std::string params = PutParamValue("", "FBMSBSFQY", edited->GetFBMSBSFQY() ? "True" : "False");
    params = PutParamValue(params, "BMBH", edited->GetBMBH());
    params = PutParamValue(params, "BMMC", edited->GetBMMC());
    if (companies_->UpdateCompanyInfo(edited->GetKJYWRID(), params) != 0)
        return told(companies_->GetErrorText(), nullptr);
    agent->AssignFrom(edited.get());
    ShowShellInfo("保存成功。");
    if (QWidget* frame = frame::GetMainFrameHandle())
        frame->setWindowTitle(QString::fromStdString(DepartmentCaption(*agent)));
}

}  // namespace kwo::shell
