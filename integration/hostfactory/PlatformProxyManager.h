#pragma once
// The platform bridge of the integration host, registered in place of the frame's when the host runs
// inside a payroll program: it answers from the installation's folders and configuration files, from
// the global services and from fixed values. Every frame-only operation answers empty, false or a
// fixed value and does nothing. No operation throws.

#include <filesystem>
#include <string>

#include "framework/corehub/StageBridgeIntf.h"

namespace kwo::payroll {

class TPlatformProxyManager : public Implements<TPlatformProxyManager, IStageBridge> {
  public:
    // `installRoot`: the folder above "AppModules/KWOKHD/" (empty: paths relative to the current folder).
    explicit TPlatformProxyManager(std::filesystem::path installRoot);

    // Paths of the fixed sub-application "KWOKHD" below the install root.
    std::filesystem::path SubAppFolder() const;
    std::filesystem::path StaticConfigFile() const;
    std::filesystem::path CommunicationFile() const;
    std::filesystem::path SubAppDescriptionFile() const;

    Ref<IDBMechanism> GetDBConnection(const std::string&) override { return {}; }
    std::string GetChannelID() override { return {}; }
    std::string GetMicroPortalInfo(int) override { return "XSB2"; }
    std::string GetFrameAppCode() override { return {}; }
    bool IsRunAtXSB4() override { return false; }
    bool IsRunAtXSB5() override { return true; }
    std::string GetXZQHDM() override;
    std::string GetQYID() override;
    std::string GetKJYWRBM() override;
    std::string GetQYSBH() override { return {}; }
    std::string GetQYMC() override { return {}; }
    std::string GetAppPath() override { return installRoot_.string(); }
    bool GetHttpServerInfo(std::string& serverIP, std::string& serverAction, int& port, int& timeOut,
                           const std::string& subAppCode) override;
    Ref<ICommuniConfig> GetCommuniConfig(const std::string&, const std::string&) override { return {}; }
    Ref<ICommuniConfig> GetCurCommuniConfig(const std::string&) override { return {}; }
    Ref<IProxyParams> GetProxyParams(const std::string& section, const std::string& fileName) override;
    bool CryptManagerDecrypt(const std::string&, const std::string&, const std::string&,
                             const std::string&) override {
        return false;
    }
    bool CryptManagerEncrypt(const std::string&, const std::string&, const std::string&, const std::string&,
                             std::string& message) override {
        message.clear();
        return false;
    }
    std::string GetCryptType() override;
    std::string GetCmdLineParams() override { return {}; }
    std::string GetCmdLineParam(const std::string&) override { return {}; }
    void CloudAppendModifyRecord(const std::string&, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string&) override {}
    bool CheckSubAppCanUse(const std::string& code) override;
    std::string GetSubAppName(const std::string&) override { return "扣缴客户端（工资软件接口）"; }
    std::string GetSubAppPath(const std::string& code) override;
    std::string GetSubAppUserPath(const std::string&) override { return SubAppFolder().string(); }
    std::string GetSubAppNumber(const std::string&) override { return "03210100020000"; }
    std::string GetSubAppVersion(const std::string& code) override;
    std::string GetSubAppVersionText(const std::string&) override { return "V3.0.000"; }
    std::string GetSubAppDBConfigFile(const std::string&) override;
    std::string GetSubAppSysConfigFile(const std::string&) override;
    std::string GetSubAppUserConfigFile(const std::string&) override;
    std::string GetCurSubAppCode() override { return {}; }
    void GetAllSubAppCodes(IStringList* list) override;
    bool PrintReport(const std::string&, const std::string&, const std::string&, uint8_t, uint8_t, intptr_t,
                     IInterface*, IStringList*, std::string& message, IStringList*) override;
    Ref<IStringList> GetCurSubAppList() override { return {}; }
    void SetMenusMsgNum(const std::string&, int) override {}
    bool ShowOnlineHelps(const std::string&, std::string&) override { return true; }
    bool CloseOnlineHelps(std::string&) override { return true; }
    void SetParamValue(std::string&, const std::string&, const std::string&) override {}
    bool EncryptString(const std::string&, std::string& encrypted) override {
        encrypted.clear();
        return false;
    }
    bool IsAppVerTypeNot10() override { return true; }
    int UpgradeApp(std::string&) override { return 0; }
    int SwitchCompanyContext(const std::string&) override { return 0; }
    std::string GetQyidByNsrsbh(const std::string&) override { return {}; }
    bool GetCompanyInfoList(IStringList*) override { return true; }
    void ChangeCompany(int, const std::string&) override {}
    void GetAllProductCodes(IStringList*) override {}
    int ChangeNsrsbh(const std::string&, const std::string&, std::string&) override { return 0; }
    int ExchangeCompanyTexts(std::string&, std::string&, std::string&, std::string&, std::string&) override {
        return 0;
    }
    int AddBsyUser(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&, std::string& bsyId, std::string&) override {
        bsyId = "0";
        return 0;
    }
    int AddCompany(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&, std::string& qyid, std::string&) override {
        qyid = "0";
        return 0;
    }
    int DeleteCompany(const std::string&, const std::string&, const std::string&, std::string&) override {
        return 1;
    }
    int DoInvoiceInfoEx(const std::string&) override { return -1; }
    void SetFrameStatusBar(int, const std::string&) override {}
    bool SelectMenu(intptr_t, const std::string&, std::string&) override { return false; }
    bool SelectPresetMenu() override { return true; }
    void SendFrameCommand(const std::string&, const std::string&) override {}
    int ModifyBsyUser(const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, std::string&) override {
        return 0;
    }
    std::string GetMainFrameInfoText() override { return {}; }
    void SetAutoDBSaveRestoreEx(const std::string&) override {}
    void ShowMsgHint(const std::string&) override {}
    void HideMsgHint() override {}
    bool DecryptString(const std::string&, std::string& text) override {
        text.clear();
        return false;
    }
    std::string GetSubAppCryptType(const std::string& code) override;
    void SetSubAppCryptType(const std::string& code, const std::string& cryptType) override;
    int GetFrameInnerVer() override;
    void CloseALLOtherForm(intptr_t) override {}
    int WriteCompanyInfo(const std::string&, uint8_t, std::string&) override { return 0; }
    bool GetCompanyParam(const std::string&, std::string& value) override {
        value.clear();
        return false;
    }
    bool IncMultiProcWebBrowser(intptr_t, const std::string&, uint8_t, const std::string&) override {
        return true;
    }
    bool SetCustomNavMenuStyle(const std::string&, const std::string&) override { return false; }
    bool SetChannelMenuMsgNum(const std::string&, int) override { return false; }
    void ReStart() override {}
    bool OpenAppView(const std::string&, const std::string&) override { return false; }
    std::string GetMacAddressList() override { return {}; }
    bool RSAEncrypt(const std::string& text, std::string& encrypted) override;
    std::string GetMainFrameVersion() override { return {}; }
    bool GetBsyUserInfo(std::string&, std::string&, std::string&, std::string&, std::string&) override {
        return false;
    }
    std::string GetLastErrorText() override { return lastError_; }
    Ref<IFunNavigation> GetFunNavigation(intptr_t, const std::string&, uint8_t) override { return {}; }

  private:
    std::string StaticInfo(const std::string& key);

    std::filesystem::path installRoot_;
    std::string version_;  // read once, kept after the first success
    std::string lastError_;
};

}  // namespace kwo::payroll
