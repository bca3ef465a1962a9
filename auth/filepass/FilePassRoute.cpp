#include "auth/filepass/FilePassRoute.h"

#include <QApplication>

#include "auth/common/AuthTexts.h"
#include "auth/common/CryptExports.h"
#include "auth/filepass/FrmSBMMNew.h"
#include "auth/filepass/FrmSZSBMM.h"
#include "auth/filepass/Quietly.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ClerkMessage.h"
#include "framework/corehub/NetIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo::auth {

FilePassFacts ReadFilePassFacts() {
    FilePassFacts facts;
    facts.ticketMode = Quietly([] { return GetGlobalVars()->GetTicketMode(); });
    facts.ticket = Quietly([] { return GetStageBridge()->GetCmdLineParam("ticket"); });
    facts.fixedTicket =
        Quietly([] { return GetSysConfig()->ReadValue("FilePass", "FixedTicket", kFixedTicket); });
    if (facts.fixedTicket.empty())
        facts.fixedTicket = kFixedTicket;
    facts.area = Quietly([] { return GetStageBridge()->GetXZQHDM(); });
    facts.loggedInTaxpayer =
        Quietly([] { return GetUserConfig()->ReadValue("CurrentNsrsbh_BJ", "CurrentNsrsbh", ""); });
    facts.agentCode = Quietly([] {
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
        return BureauEncrypt(source, target, kFileEncryptFailureText, message);
    } catch (const std::exception& e) {
        message = e.what();
        return false;
    }
}

bool EncryptBySbmm(const std::string& source, const std::string& target, std::string& message) {
    Ref<ICAManager> ca = GetCAManager();
    Ref<IUserDBConfig> db = GetUserDBConfig();
    if (!ca || !db) {
        message = kCAManagerUnavailableText;
        return false;
    }
    if (!db->GetSFSZSBMM()) {
        bool isSet = false;
        std::string reason;
        Ref<IProgressView> progress = Quietly([] { return GetUIService()->GetProgressView(); });
        if (progress)
            progress->Start(kQueryingPasswordStateText, 100, "进度");
        const int checked = ca->CheckSFSZSBMM(isSet, reason, 0);
        if (progress)
            progress->Hide();
        if (checked != 0) {
            if (Ref<IUIService> ui = GetUIService())
                ui->ShowInfo(reason);
            message.clear();
            return false;
        }
        if (isSet) {
            db->SetSFSZSBMM(true);
        } else {
            TfrmSZSBMM setting;
            if (setting.exec() != QDialog::Accepted) {
                message = Quietly([] { return GetStageBridge()->GetMicroPortalInfo(); }) == "XSB2"
                              ? kUserCancelledText
                              : kCancelledMarker;
                return false;
            }
        }
    }
    TfrmSBMMNew dialog;
    dialog.SetFiles(source, target);
    bool ok = false;
    std::string batchPassword;
    IServiceFactory* factory = GetServiceFactory();
    if (ca->GetIdentityVerified() == 0 && ca->GetAskPassword() != 0) {
        if (factory && factory->FindName(kBatchPasswordName, batchPassword)) {
            // A batch shows nothing: the verification's own message is the answer.
            ok = dialog.ExecVerifySbmm(batchPassword) == 0;
        } else {
            Ref<ISysConfig> sys = Quietly([] { return GetSysConfig(); });
            int silent = -1;
            if (!dialog.SavedPassword().empty() && sys && sys->SaveSBMM())
                silent = dialog.ExecVerifySbmm(dialog.SavedPassword());
            if (silent == 0)
                ok = true;
            else if (silent != 3)
                ok = dialog.exec() == QDialog::Accepted;
        }
        message = dialog.Message();
    } else {
        ok = BureauEncrypt(source, target, "加密失败。", message);
        if (ok)
            message.clear();
        else
            TraceError("[EncryptBySbmm]" + message);
    }
    ca->SetAskPassword(1);
    return ok;
}

bool ChangePassWordRoute(const std::string& oldPassword, const std::string& newPassword,
                         std::string& message) {
    if (!QApplication::instance()) {
        message = "申报密码修改只能在客户端界面中进行。";
        return false;
    }
    TfrmSBMMNew dialog;
    const bool ok = dialog.DoChangePsw(oldPassword, newPassword);
    message = dialog.Message();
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
