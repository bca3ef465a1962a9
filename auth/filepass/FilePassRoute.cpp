#include "auth/filepass/FilePassRoute.h"

#include "auth/common/CryptExports.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"

namespace kwo::auth {

namespace {

constexpr const char* kEncryptFailed = "文件加密失败！";
// The password dialogs are not part of this build yet: a file that needs the filer to type the
// password is refused rather than sent without proof.
constexpr const char* kNoDialog = "申报密码输入窗口暂不可用，请改用其他申报认证方式。";

// The services are asked one by one, so that a process without the platform bridge still routes.
template <class F>
std::string Ask(F&& f) {
    try {
        return f();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

int ExecVerifySbmm(ICAManager& ca, const std::string& password, const std::string& source,
                   const std::string& target, std::string& message) {
    Ref<IProgressView> progress;
    try {
        progress = GetUIService()->GetProgressView();
    } catch (const std::exception&) {
    }
    if (progress)
        progress->Start("正在校验申报密码，请稍后", 100, "进度");
    int result = ca.VerifySbmm(password, message);
    if (progress)
        progress->Hide();
    if (result == -1 || result == 3 || (result == 2 && message.find("密码错误") != std::string::npos))
        return -1;
    if (result == 2) {
        message = "系统异常，请稍后尝试。";
        return -1;
    }
    if (!BureauEncrypt(source, target, "加密失败。", message))
        return 3;
    message.clear();
    return 0;
}

FilePassFacts ReadFilePassFacts() {
    FilePassFacts facts;
    facts.ticketMode = Ask([] { return GetGlobalVars()->GetTicketMode(); });
    facts.ticket = Ask([] { return GetStageBridge()->GetCmdLineParam("ticket"); });
    facts.fixedTicket =
        Ask([] { return GetSysConfig()->ReadValue("FilePass", "FixedTicket", kFixedTicket); });
    if (facts.fixedTicket.empty())
        facts.fixedTicket = kFixedTicket;
    facts.area = Ask([] { return GetStageBridge()->GetXZQHDM(); });
    facts.loggedInTaxpayer =
        Ask([] { return GetUserConfig()->ReadValue("CurrentNsrsbh_BJ", "CurrentNsrsbh", ""); });
    facts.agentCode = Ask([] {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        return agent ? agent->GetKJYWRBM() : std::string();
    });
    return facts;
}

bool TakesPasswordRoute(int encryptKind, const FilePassFacts& facts) {
    if (encryptKind != 1 && facts.ticketMode != "1")
        return true;
    if (!facts.ticket.empty() && facts.ticket == facts.fixedTicket)
        return true;
    return facts.area.starts_with("11") && facts.loggedInTaxpayer != facts.agentCode;
}

bool FilePassEncrypt(const std::string& source, const std::string& target, int encryptKind,
                     std::string& message) {
    try {
        if (TakesPasswordRoute(encryptKind, ReadFilePassFacts()))
            return EncryptBySbmm(source, target, message);
        return BureauEncrypt(source, target, kEncryptFailed, message);
    } catch (const std::exception& e) {
        message = e.what();
        return false;
    }
}

bool EncryptBySbmm(const std::string& source, const std::string& target, std::string& message) {
    Ref<ICAManager> ca = GetCAManager();
    Ref<IUserDBConfig> db = GetUserDBConfig();
    if (!ca || !db) {
        message = "创建认证管理组件接口失败！";
        return false;
    }
    if (!db->GetSFSZSBMM()) {
        bool isSet = false;
        std::string reason;
        if (ca->CheckSFSZSBMM(isSet, reason, 0) != 0) {
            if (Ref<IUIService> ui = GetUIService())
                ui->ShowInfo(reason);
            message.clear();
            return false;
        }
        if (!isSet) {
            message = kNoDialog;
            return false;
        }
        db->SetSFSZSBMM(true);
    }
    bool ok = false;
    std::string batchPassword;
    IServiceFactory* factory = GetServiceFactory();
    if (ca->GetIdentityVerified() == 0 && ca->GetAskPassword() != 0) {
        if (factory && factory->FindName(kBatchPasswordName, batchPassword)) {
            // A batch shows nothing: the verification's own message is the answer.
            ok = ExecVerifySbmm(*ca, batchPassword, source, target, message) == 0;
        } else {
            message = kNoDialog;
        }
    } else {
        ok = BureauEncrypt(source, target, "加密失败。", message);
        if (ok)
            message.clear();
    }
    ca->SetAskPassword(1);
    return ok;
}

bool TFilePassCrypt::Encrypt(const std::string& source, const std::string& target, int encryptKind,
                             std::string& message) {
    return FilePassEncrypt(source, target, encryptKind, message);
}

bool TFilePassCrypt::GetCertData(std::string& data, std::string&) {
    data.clear();  // the password proves the filer; there is no certificate to send
    return true;
}

bool TFilePassCrypt::GetCertSerial(std::string& serial, std::string& message) {
    serial.clear();
    message = "申报密码认证方式没有证书序列号。";
    return false;
}

}  // namespace kwo::auth
