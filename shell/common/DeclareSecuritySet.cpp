#include "shell/common/DeclareSecuritySet.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "auth/filepass/FrmSZSBMM.h"
#include "auth/filepass/SBMMChange.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/NetIntf.h"
#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/module/Trace.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/fenwick/SettingsPageNames.h"
#include "shell/common/SelectCA.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

constexpr const char* kSaveFailed = "申报安全类型设置失败。";

std::string Trimmed(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

}  // namespace

bool IsArea31() {
    Ref<IStageBridge> bridge = GetStageBridge();
    const std::string area = bridge ? bridge->GetXZQHDM() : std::string();
    return area == "31" || area == "3100";
}

bool RefreshAgentData(IKjywrInfo& agent, const char* failure) {
    Ref<IDKDJCompanyManager> companies = ShellCompanies();
    if (!companies)
        return false;
    agent.SetGXSJ(DateTime());
    Ref<IUIService> ui = ShellUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    const int result = companies->DownloadCompanyInfo(&agent, "", progress.get());
    if (progress)
        progress->Hide();
    if (result != 0) {
        ShowShellInfo(companies->GetErrorText());
        if (failure)
            ShowShellInfo(failure);
        return false;
    }
    return true;
}

bool StoreAgentValue(IKjywrInfo& agent, const std::string& key, const std::string& value) {
    Ref<IDKDJCompanyManager> companies = ShellCompanies();
    if (!companies)
        return false;
    if (companies->UpdateCompanyInfo(agent.GetKJYWRID(), PutParamValue("", key, value)) != 0) {
        ShowShellInfo(companies->GetErrorText());
        return false;
    }
    return true;
}

bool CheckDZBSZH(const std::string& failure) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        return false;
    if (!agent->GetDZBSZH().empty())
        return true;
    Ref<IUIService> ui = ShellUIService();
    for (;;) {
        std::string account;
        if (!ui || !ui->InputText("请输入网上报税账号", account)) {
            ShowShellInfo(failure);
            return false;
        }
        account = std::string(Trim(account));
        if (account.empty())
            continue;
        const std::string prefix = account.substr(0, account.find('-'));
        const std::string code = agent->GetKJYWRBM();
        if (prefix != code) {
            ShowShellInfo("网上报税账号前" + std::to_string(code.size()) + "位应与当前企业纳税人识别号[" +
                          code + "]一致，请检查！");
            return false;
        }
        if (!StoreAgentValue(*agent, "DZBSZH", account))
            return false;
        agent->SetDZBSZH(account);
        return true;
    }
}

Tfrm_DeclareSecuritySet::Tfrm_DeclareSecuritySet(QWidget* parent, auth::WallClock clock, TDesk desk)
    : Tfrm_CustomEx("DeclareSecuritySet", parent),
      lock_("PassWordWait", "SBMM", std::move(clock)),
      desk_(desk) {
    const TSettingsPageFrame frame =
        LayOutSettingsPage(*this, QString::fromUtf8(kDeclareSecurityPageName), "btnSave",
                           QString::fromUtf8(kDeclareSecurityPageName));
    btnSave = frame.save;
    pnlTime = new QFrame(this);
    auto* time = new QHBoxLayout(pnlTime);
    time->setContentsMargins(8, 0, 0, 0);
    lblTime = new QLabel(pnlTime);
    lblTime->setStyleSheet(QStringLiteral("color: red;"));
    time->addWidget(lblTime);
    frame.toolbar->insertWidget(1, pnlTime);
    QWidget* sheet = frame.sheet;
    auto* body = new QVBoxLayout(sheet);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("申报安全类型："), sheet));
    cbbCertType = new QComboBox(sheet);
    cbbCertType->setObjectName(QStringLiteral("cbbCertType"));
    cbbCertType->setFixedWidth(220);
    typeRow->addWidget(cbbCertType);
    typeRow->addStretch();
    body->addLayout(typeRow);

    qombpnlModifyPwd = new QFrame(sheet);
    auto* grid = new QGridLayout(qombpnlModifyPwd);
    grid->setContentsMargins(0, 8, 0, 8);
    const QString rule = QStringLiteral("（8至20位，数字与字母的组合，且字母必须包含有大、小写。）");
    grid->addWidget(new QLabel(QStringLiteral("请输入原申报密码："), qombpnlModifyPwd), 0, 0, Qt::AlignRight);
    edtYMM = NewPasswordEdit("edtYMM", qombpnlModifyPwd);
    grid->addWidget(edtYMM, 0, 1);
    chkShowSBMM = new QCheckBox(QStringLiteral("显示密码"), qombpnlModifyPwd);
    grid->addWidget(chkShowSBMM, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("请输入新申报密码："), qombpnlModifyPwd), 1, 0, Qt::AlignRight);
    edtXMM = NewPasswordEdit("edtXMM", qombpnlModifyPwd);
    grid->addWidget(edtXMM, 1, 1);
    lblHint1 = new QLabel(rule, qombpnlModifyPwd);
    grid->addWidget(lblHint1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("请确认新申报密码："), qombpnlModifyPwd), 2, 0, Qt::AlignRight);
    edtQRMM = NewPasswordEdit("edtQRMM", qombpnlModifyPwd);
    grid->addWidget(edtQRMM, 2, 1);
    lblHint2 = new QLabel(rule, qombpnlModifyPwd);
    grid->addWidget(lblHint2, 2, 2);
    for (QLabel* hint : {lblHint1, lblHint2})
        hint->setStyleSheet(QStringLiteral("color: gray;"));
    grid->setColumnStretch(3, 1);
    body->addWidget(qombpnlModifyPwd);

    chkQZAQYZ = new QCheckBox(QStringLiteral("登录系统后强制安全验证"), sheet);
    body->addWidget(chkQZAQYZ);
    auto* note = new QLabel(
        QStringLiteral("温馨提示：勾选后，每次登陆系统需根据您设置的安全类型进行验证，确保系统使用安全!"),
        sheet);
    note->setStyleSheet(QStringLiteral("color: #FF6600;"));
    body->addWidget(note);
    body->addStretch();
    chkQZAQYZ->setVisible(desk_ == TDesk::NewShell);
    note->setVisible(desk_ == TDesk::NewShell);

    tmrSBMM = new QTimer(this);
    tmrSBMM->setInterval(1000);
    connect(tmrSBMM, &QTimer::timeout, this, [this] { tmrSBMMTimer(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
    connect(cbbCertType, &QComboBox::currentIndexChanged, this, [this] { ApplyCryptType(); });
    connect(chkShowSBMM, &QCheckBox::toggled, this, [this](bool plain) {
        for (QLineEdit* edit : {edtYMM, edtXMM, edtQRMM})
            edit->setEchoMode(plain ? QLineEdit::Normal : QLineEdit::Password);
    });

    if (lock_.Resume(AgentCode()))
        StartLock();
    else
        EndLock();
}

Tfrm_DeclareSecuritySet::~Tfrm_DeclareSecuritySet() {
    // A running lock goes on when the page opens again.
    lock_.Persist(AgentCode());
}

std::string Tfrm_DeclareSecuritySet::AgentCode() const {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRBM() : std::string();
}

void Tfrm_DeclareSecuritySet::StartLock() {
    btnSave->setEnabled(false);
    lblTime->setText(QStringLiteral("申报密码修改功能已锁定，请%1后再试。").arg(lock_.Caption()));
    pnlTime->show();
    tmrSBMM->start();
}

void Tfrm_DeclareSecuritySet::EndLock() {
    tmrSBMM->stop();
    btnSave->setEnabled(true);
    pnlTime->hide();
}

void Tfrm_DeclareSecuritySet::tmrSBMMTimer() {
    if (lock_.Tick(AgentCode()))
        EndLock();
    else
        lblTime->setText(QStringLiteral("申报密码修改功能已锁定，请%1后再试。").arg(lock_.Caption()));
}

void Tfrm_DeclareSecuritySet::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    Ref<ISysConfig> sys = GetSysConfig();
    const bool rule = !sys || sys->CheckSBMM();
    lblHint1->setVisible(rule);
    lblHint2->setVisible(rule);
    if (shown_)
        return;
    std::string message;
    if (!ReadCryptTypes(CryptConfigFile(), types_, message)) {
        // The desk's page names the file as its settings write it.
        if (desk_ == TDesk::OldDesk && message == kIllegalCryptConfigText)
            message = "配置CryptConfig.xml文件非法，请检查！";
        ShowShellInfo(message);
        return;
    }
    {
        QSignalBlocker block(cbbCertType);
        cbbCertType->clear();
        for (const CryptType& type : types_)
            cbbCertType->addItem(QString::fromStdString(type.desc), QString::fromStdString(type.name));
        const std::string stored = GetSubAppInfo()->ReadUserConfig(AgentCode(), "cryptType", "");
        const int at = cbbCertType->findData(QString::fromStdString(stored));
        cbbCertType->setCurrentIndex(at >= 0 ? at : (types_.empty() ? -1 : 0));
    }
    ApplyCryptType();
    shown_ = true;
}

std::string Tfrm_DeclareSecuritySet::SelectedType() const {
    return cbbCertType->currentData().toString().toStdString();
}

void Tfrm_DeclareSecuritySet::ApplyCryptType() {
    qombpnlModifyPwd->setVisible(EqualsNoCase(SelectedType(), "0006"));
    if (desk_ == TDesk::NewShell)
        chkQZAQYZ->setChecked(GetSubAppInfo()->ReadUserConfig(AgentCode(), "qzaqyz", "0") == "1");
}

void Tfrm_DeclareSecuritySet::btnSaveClick() {
    btnSave->setEnabled(false);
    try {
        DoSave();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_DeclareSecuritySet.btnSaveClick]") + e.what());
    }
    btnSave->setEnabled(!pnlTime->isVisible());
}

bool Tfrm_DeclareSecuritySet::DoSave() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    if (desk_ == TDesk::NewShell)
        app->WriteUserConfig(AgentCode(), "qzaqyz", chkQZAQYZ->isChecked() ? "1" : "0");
    if (!SaveCryptType())
        return false;
    bool ok = true;
    if (qombpnlModifyPwd->isVisible() &&
        (!Trimmed(edtYMM).empty() || !Trimmed(edtXMM).empty() || !Trimmed(edtQRMM).empty()))
        ok = ChangeDeclarePassword();
    if (ok)
        ShowShellInfo("申报安全设置保存成功。");
    GetGlobalVars()->WriteDKDJLog("用户设置申报安全类型为[" +
                                  GetStageBridge()->GetSubAppCryptType(app->GetCode()) + "]");
    return ok;
}

bool Tfrm_DeclareSecuritySet::SaveCryptType() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    Ref<IStageBridge> bridge = GetStageBridge();
    const std::string selected = SelectedType();
    if (selected.empty())
        return true;  // no type to choose from: the forced check alone is stored
    const bool current = bridge->GetSubAppCryptType(app->GetCode()) == selected;
    if (current && (desk_ == TDesk::OldDesk || app->ReadUserConfig(AgentCode(), "cryptType", "") == selected))
        return true;
    if (selected == "0013" && IsArea31()) {
        Ref<ISysConfig> sys = GetSysConfig();
        if (sys && sys->NeedDZBSZH() && !CheckDZBSZH("申报安全类型设置失败"))
            return false;
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        ISHCAManager* ca31 = GetSHCAManager();
        Ref<IUIService> ui = ShellUIService();
        if (!ca31 || ca31->SecurityCheck(agent.get(), ui ? ui->GetProgressView().get() : nullptr) == -1) {
            ShowShellInfo(ca31 && ca31->GetErrorInfo() ? ca31->GetErrorInfo()->GetErrorMsg() : std::string());
            ShowShellInfo(kSaveFailed);
            return false;
        }
        if (!RefreshAgentData(*agent, kSaveFailed))
            return false;
    }
    Ref<IUIService> ui = ShellUIService();
    if (ui)
        ui->ShowWaitNotice("正在保存申报安全类型设置。");
    const bool ok = ApplySubAppCryptType(selected);
    if (ui)
        ui->CloseWaitNotice();
    if (!ok)
        ShowShellInfo(kCertificateSetFailureText);
    return ok;
}

bool Tfrm_DeclareSecuritySet::ChangeDeclarePassword() {
    const std::string oldPassword = Trimmed(edtYMM), newPassword = Trimmed(edtXMM),
                      confirm = Trimmed(edtQRMM);
    Ref<ICAManager> ca = GetCAManager();
    Ref<ISysConfig> sys = GetSysConfig();
    auto refuse = [](const std::string& message, QLineEdit* edit) {
        ShowShellInfo(message);
        edit->setFocus();
        return false;
    };
    if (sys && sys->CheckSBMM()) {
        std::string message;
        if (ca->CheckSBMMRule(confirm, message) == -1 || ca->CheckSBMMRule(newPassword, message) == -1) {
            ShowShellInfo(message);
            return false;
        }
    }
    if (oldPassword.empty())
        return refuse(kOldPasswordMissingText, edtYMM);
    if (newPassword.empty())
        return refuse("请输入新密码。", edtXMM);
    if (confirm.empty())
        return refuse("请确认新密码。", edtQRMM);
    if (newPassword != confirm)
        return refuse("两次输入的新密码不一致。", edtXMM);
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string registration = agent ? agent->GetSWDJZH() : std::string();
    if (registration.size() >= 6 && EqualsNoCase(newPassword, registration.substr(registration.size() - 6))) {
        ShowShellInfo(kPasswordIsTaxNumberTailText);
        return false;
    }
    Ref<IUserDBConfig> db = GetUserDBConfig();
    if (desk_ == TDesk::NewShell && !db->GetSFSZSBMM()) {
        Ref<IUIService> ui = ShellUIService();
        Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
        if (progress)
            progress->Start(kQueryingPasswordStateText, 100, "进度");
        bool isSet = false;
        std::string message;
        const int asked = ca->CheckSFSZSBMM(isSet, message, 0);
        if (progress)
            progress->Hide();
        if (asked != 0) {
            ShowShellInfo(message);
            return false;
        }
        if (!isSet) {
            auth::TfrmSZSBMM first;
            return first.exec() == QDialog::Accepted;
        }
        db->SetSFSZSBMM(true);
    }
    std::string message;
    if (!DoChangePwd(oldPassword, newPassword, message)) {
        ShowShellInfo(message);
        return false;
    }
    if (desk_ == TDesk::OldDesk || db->GetSFJZSBMM())
        db->SetSBMMPWD(newPassword);
    for (QLineEdit* edit : {edtYMM, edtXMM, edtQRMM})
        edit->clear();
    return true;
}

bool Tfrm_DeclareSecuritySet::DoChangePwd(const std::string& oldPassword, const std::string& newPassword,
                                          std::string& message) {
    TraceScope trace("Tfrm_DeclareSecuritySet.DoChangePwd");
    Ref<IUIService> ui = ShellUIService();
    Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
    if (progress)
        progress->Start("正在处理中...", 100, "进度");
    struct Close {
        Ref<IProgressView> view;
        ~Close() {
            if (view)
                view->Hide();
        }
    } close{progress};
    if (!auth::PostSbmmChange(lock_, AgentCode(), oldPassword, newPassword, message)) {
        if (lock_.Running())
            StartLock();
        return false;
    }
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        GetUserConfig()->WriteValue("SysConfig", "ResetedSBMM_" + std::to_string(agent->GetKJYWRID()), "1");
    return true;
}

}  // namespace kwo::shell
