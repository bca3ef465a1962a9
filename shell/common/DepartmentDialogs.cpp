#include "shell/common/DepartmentDialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

std::string Trim(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

void Told(const std::string& message, QWidget* focus) {
    ShowShellInfo(message);
    if (focus)
        focus->setFocus();
}

}  // namespace

std::string CheckDepartmentNo(const std::string& number) {
    const std::string n = Trim(number);
    if (n.empty())
        return "部门编号不能为空。";
    if (n.size() > 3 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return kDepartmentNumberDigitsText;
    return {};
}

std::string CheckDepartmentSetting(const CompanyEntry& agent, const std::vector<CompanyEntry>& companies,
                                   const std::string& number, const std::string& name, bool enabled) {
    if (std::string why = CheckDepartmentNo(number); !why.empty())
        return why;
    const QString n = QString::fromStdString(Trim(name));
    if (n.isEmpty())
        return "部门名称不能为空。";
    if (n.size() > 10)
        return "部门名称只能为10位以内的汉字、数字、字母。";
    if (agent.departmentEnabled)
        for (const CompanyEntry& other : companies)
            if (other.id != agent.id && SameNoCase(other.code, agent.code) && other.departmentFiling == 1 &&
                other.departmentEnabled == enabled && SameNoCase(Trim(other.departmentNo), Trim(number)))
                return kDepartmentNumberTakenText;
    return {};
}

TFrmAddCompanyBMXX::TFrmAddCompanyBMXX(Ref<IDKDJCompanyManager> companies, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), companies_(ShellCompanies(std::move(companies))) {
    setObjectName(QStringLiteral("TFrmAddCompanyBMXX"));
    SetTitle(QStringLiteral("分部门申报设置"));
    SetClientSize(493, 358);
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(30, 10, 30, 6);
    v->addWidget(
        new QLabel(QStringLiteral("本企业已进行<b>分部门申报功能</b>备案，请根据需要进行启用："), Body()));
    chkSFQYFBM = new QCheckBox(QString::fromUtf8(kEnableDepartmentsCaption), Body());
    chkSFQYFBM->setChecked(true);
    v->addWidget(chkSFQYFBM);
    auto* form = new QFormLayout;
    edtBMBH = new QLineEdit(Body());
    edtBMBH->setMaxLength(3);
    edtBMBH->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtBMBH));
    SetHint(edtBMBH, QString::fromUtf8(kDepartmentNumberHint));
    edtBMMC = new QLineEdit(Body());
    edtBMMC->setMaxLength(10);
    SetHint(edtBMMC, QString::fromUtf8(kDepartmentNameHint));
    form->addRow(new QLabel(QStringLiteral("<span style='color:red'>*</span>部门编号："), Body()), edtBMBH);
    form->addRow(new QLabel(QStringLiteral("<span style='color:red'>*</span>部门名称："), Body()), edtBMMC);
    v->addLayout(form);
    for (const char* note : {"温馨提示：", kDepartmentsNote1, kDepartmentsNote2, kDepartmentsNote3}) {
        auto* label = new QLabel(QString::fromUtf8(note), Body());
        label->setStyleSheet(QStringLiteral("color: #999999;"));
        v->addWidget(label);
    }
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    ButtonLayout()->addWidget(btnSave);
    ButtonLayout()->addWidget(close);
    connect(btnSave, &QPushButton::clicked, this, &TFrmAddCompanyBMXX::Save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkSFQYFBM, &QCheckBox::toggled, this, [this](bool on) {
        edtBMBH->setEnabled(on);
        edtBMMC->setEnabled(on);
        btnSave->setEnabled(on);
        if (!on) {
            edtBMBH->clear();
            edtBMMC->clear();
        }
    });
}

bool TFrmAddCompanyBMXX::BranchSet(int agentId) {
    TraceScope trace("TFrmAddCompanyBMXX.BranchSet");
    if (!companies_)
        return false;
    agent_ = {};
    for (const CompanyEntry& c : companies_->GetCompanies())
        if (c.id == agentId)
            agent_ = c;
    edtBMBH->setText(QString::fromStdString(agent_.departmentNo));
    edtBMMC->setText(QString::fromStdString(agent_.departmentName));
    chkSFQYFBM->setChecked(true);
    return exec() == QDialog::Accepted;
}

void TFrmAddCompanyBMXX::Save() {
    const std::string number = edtBMBH->text().toStdString(), name = edtBMMC->text().toStdString();
    const std::string why =
        CheckDepartmentSetting(agent_, companies_->GetCompanies(), number, name, chkSFQYFBM->isChecked());
    if (!why.empty()) {
        Told(why, why.find("名称") != std::string::npos ? edtBMMC : edtBMBH);
        return;
    }
    std::string params = PutParamValue("", "BMBH", Trim(number));
    params = PutParamValue(params, "BMMC", Trim(name));
    params = PutParamValue(params, "FBMSBSFQY", chkSFQYFBM->isChecked() ? "True" : "False");
    if (companies_->UpdateCompanyInfo(agent_.id, params) != 0) {
        Told(companies_->GetErrorText(), nullptr);
        return;
    }
    ShowShellInfo("部门设置成功。");
    accept();
}

TfrmSetBMBH::TfrmSetBMBH(Ref<IDKDJCompanyManager> companies, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), companies_(ShellCompanies(std::move(companies))) {
    setObjectName(QStringLiteral("TfrmSetBMBH"));
    SetTitle(QStringLiteral("多部门编号管理"));
    SetClientSize(582, 294);
    btn_Close->hide();
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(30, 10, 30, 6);
    for (const char* note :
         {"温馨提示", "1、您已经在办税服务厅进行了【企业多部门备案】，请输入当前的部门编号。",
          "2、请在内部协商好各自的部门编号，如发生重号情况，申报时，系统将视为重复申报。",
          "3、设置部门编号后，可从【系统设置】菜单的【单位管理】中管理。"})
        v->addWidget(new QLabel(QString::fromUtf8(note), Body()));
    auto* form = new QFormLayout;
    edtBMBH = new QLineEdit(Body());
    edtBMBH->setMaxLength(3);
    edtBMBH->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtBMBH));
    SetHint(edtBMBH, QStringLiteral("请输入3位以内数字"));
    form->addRow(new QLabel(QStringLiteral("<span style='color:red'>*</span>部门编号"), Body()), edtBMBH);
    v->addLayout(form);
    btnSave = new QPushButton(QStringLiteral("确定"), this);
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &TfrmSetBMBH::Save);
}

void TfrmSetBMBH::Save() {
    const std::string number = edtBMBH->text().toStdString();
    if (std::string why = CheckDepartmentNo(number); !why.empty()) {
        Told(why, edtBMBH);
        return;
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent || !companies_)
        return;
    std::string params = PutParamValue("", "BMBH", Trim(number));
    params = PutParamValue(params, "BMMC", Trim(number));
    params = PutParamValue(params, "FBMSBSFQY", "1");
    if (companies_->UpdateCompanyInfo(agent->GetKJYWRID(), params) != 0) {
        Told(companies_->GetErrorText(), nullptr);
        return;
    }
    // The current agent takes the stored values, so that the next showing does not ask again.
    agent->SetBMBH(Trim(number));
    agent->SetBMMC(Trim(number));
    agent->SetFBMSBSFQY(true);
    ShowShellInfo("部门设置成功。");
    accept();
}

Tfrm_SelectBM::Tfrm_SelectBM(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_SelectBM"));
    SetTitle(QString::fromUtf8(kDepartmentsCaption));
    SetClientSize(455, 290);
    pnl_Bottom->hide();
    auto* v = new QVBoxLayout(Body());
    v->addWidget(new QLabel(QStringLiteral("本单位已启用分部门申报功能，请选择需进入的部门："), Body()));
    VSTMain = NewPickTable({"序号", "部门编号", "部门名称", "操作"}, {50, 100, 200, 60}, Body());
    v->addWidget(VSTMain, 1);
    // A click on a row enters its department.
    connect(VSTMain, &QTableWidget::cellClicked, this, [this](int row, int) { Enter(row); });
}

int Tfrm_SelectBM::Select(const std::vector<CompanyEntry>& departments) {
    TraceScope trace("Tfrm_SelectBM.Select");
    try {
        departments_ = departments;
        result_ = 0;
        VSTMain->clearContents();
        VSTMain->setRowCount(static_cast<int>(departments_.size()));
        for (int r = 0; r < VSTMain->rowCount(); ++r) {
            const CompanyEntry& d = departments_[static_cast<size_t>(r)];
            const QString texts[] = {QString::number(r + 1), QString::fromStdString(d.departmentNo),
                                     QString::fromStdString(d.departmentName), QStringLiteral("进入")};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(texts[c]);
                item->setTextAlignment(Qt::AlignCenter);
                if (c == 3) {
                    QFont link = item->font();
                    link.setUnderline(true);
                    item->setFont(link);
                    item->setForeground(QColor(0x5E, 0x96, 0xDC));  // 14456670
                }
                VSTMain->setItem(r, c, item);
            }
        }
        exec();
        return result_;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return 0;
    }
}

void Tfrm_SelectBM::Enter(int row) {
    if (row < 0 || row >= static_cast<int>(departments_.size()))
        return;
    result_ = departments_[static_cast<size_t>(row)].id;
    accept();
}

}  // namespace kwo::shell
