#pragma once
// The platform bridge: the one door from the modules to the host frame, the company manager and the
// outside security, crypt, token and print libraries. The global services hand out its "Default"
// instance (IGlobalVars.GetStageBridge).
//
// Texts are UTF-8. Out results are cleared first. Every Boolean is true on success; where an operation
// fails, GetLastErrorText tells why. No operation throws. Main (user-interface) thread only.
// The operations are declared in their published order; modules depend on it.

#include <cstdint>
#include <string>

#include "framework/core/Interface.h"
#include "framework/services/CommuniIntf.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

// The host program's function guide of a desk: shown once per user, from an XML file of the
// sub-application.
class IFunNavigation : public virtual IInterface {
  public:
    KWO_INTERFACE("{7D3E1A52-6B4C-4F19-A8E2-0C5B9D4F3A61}");
    // Whether the guide was shown to the user already.
    virtual bool HasShown() = 0;
    // The window the guide is drawn over.
    virtual void SetMainForm(intptr_t form) = 0;
    // Reads the guide file (a path relative to the folder); false with the reason in GetErrorText.
    virtual bool LoadFile(const std::string& folder, const std::string& relativePath) = 0;
    virtual void Show() = 0;
    virtual std::string GetErrorText() = 0;
};

class IStageBridge : public virtual IInterface {
  public:
    KWO_INTERFACE("{644D3FE1-3F3E-47E4-A51C-8FC1179C5494}");

    // The frame's database connection of that name; empty when the frame has none.
    virtual Ref<IDBMechanism> GetDBConnection(const std::string& name) = 0;
    virtual std::string GetChannelID() = 0;
    // The frame's micro-portal code ("M9", "XSB2", "C4", ...); the index is not used.
    virtual std::string GetMicroPortalInfo(int index = 0) = 0;
    // The frame's application code; "A03" when the portal is of kind "B1".
    virtual std::string GetFrameAppCode() = 0;
    virtual bool IsRunAtXSB4() = 0;
    virtual bool IsRunAtXSB5() = 0;
    // The area code of the open company, else "areaCode" of AppComs/Main/KxStatic.cfg [StaticInfo].
    virtual std::string GetXZQHDM() = 0;
    // The open company's entries; empty while none is open.
    virtual std::string GetQYID() = 0;
    virtual std::string GetKJYWRBM() = 0;
    virtual std::string GetQYSBH() = 0;
    virtual std::string GetQYMC() = 0;
    virtual std::string GetAppPath() = 0;
    // The bureau server of the sub-application (communication "GRSDSFSJSCOMMUNICATION"). False, with
    // the outputs unchanged, when the sub-application has no such configuration.
    virtual bool GetHttpServerInfo(std::string& serverIP, std::string& serverAction, int& port, int& timeOut,
                                   const std::string& subAppCode) = 0;
    // A communication configuration of a sub-application by name; empty when there is none.
    virtual Ref<ICommuniConfig> GetCommuniConfig(const std::string& name, const std::string& subAppCode) = 0;
    // The same for the calling module's own sub-application.
    virtual Ref<ICommuniConfig> GetCurCommuniConfig(const std::string& name) = 0;
    // The proxy settings of a section ("" = "PortalNetWork") of a file ("" = the portal's proxy.ini).
    virtual Ref<IProxyParams> GetProxyParams(const std::string& section, const std::string& fileName) = 0;
    virtual bool CryptManagerDecrypt(const std::string& a, const std::string& b, const std::string& c,
                                     const std::string& d) = 0;
    virtual bool CryptManagerEncrypt(const std::string& a, const std::string& b, const std::string& c,
                                     const std::string& d, std::string& message) = 0;
    // The security manager's crypt type for the installed product.
    virtual std::string GetCryptType() = 0;
    // The text between "VUDKDJBEGIN" and "VUDKDJEND" of the process's command line.
    virtual std::string GetCmdLineParams() = 0;
    // A value of those parameters (name in upper case); empty when absent.
    virtual std::string GetCmdLineParam(const std::string& name) = 0;
    // Tells the frame's cloud backup that rows of a table changed ("FULL": the agent, "SDYF": the month).
    virtual void CloudAppendModifyRecord(const std::string& tableName, const std::string& regId,
                                         const std::string& businessMonth, const std::string& filterKind,
                                         const std::string& nsrsbh, const std::string& unused) = 0;
    virtual bool CheckSubAppCanUse(const std::string& code) = 0;
    // Sub-application records; empty for a sub-application the frame does not know.
    virtual std::string GetSubAppName(const std::string& code) = 0;
    virtual std::string GetSubAppPath(const std::string& code) = 0;
    virtual std::string GetSubAppUserPath(const std::string& code) = 0;
    virtual std::string GetSubAppNumber(const std::string& code) = 0;
    virtual std::string GetSubAppVersion(const std::string& code) = 0;
    virtual std::string GetSubAppVersionText(const std::string& code) = 0;
    virtual std::string GetSubAppDBConfigFile(const std::string& code) = 0;
    virtual std::string GetSubAppSysConfigFile(const std::string& code) = 0;
    virtual std::string GetSubAppUserConfigFile(const std::string& code) = 0;
    virtual std::string GetCurSubAppCode() = 0;
    // Clears the list and fills it with every sub-application code in order.
    virtual void GetAllSubAppCodes(IStringList* list) = 0;
    // Prints with the report printer: true when printed, else false with the message.
    virtual bool PrintReport(const std::string& layoutFile, const std::string& fieldConfigFile,
                             const std::string& printerSettingsFile, uint8_t flagA, uint8_t flagB,
                             intptr_t parentWindow, IInterface* data, IStringList* params,
                             std::string& message, IStringList* secondList) = 0;
    // A new list of the current sub-application record's texts.
    virtual Ref<IStringList> GetCurSubAppList() = 0;
    // Badges: every menu name of the comma text shows the number.
    virtual void SetMenusMsgNum(const std::string& menuNames, int number) = 0;
    virtual bool ShowOnlineHelps(const std::string& helpKey, std::string& params) = 0;
    virtual bool CloseOnlineHelps(std::string& text) = 0;
    virtual void SetParamValue(std::string& params, const std::string& name, const std::string& value) = 0;
    // A text encrypted with the bridge's string key, in Base64; DecryptString turns it back.
    virtual bool EncryptString(const std::string& text, std::string& encrypted) = 0;
    virtual bool IsAppVerTypeNot10() = 0;
    virtual int UpgradeApp(std::string& text) = 0;
    virtual int SwitchCompanyContext(const std::string& nsrsbh) = 0;
    virtual std::string GetQyidByNsrsbh(const std::string& nsrsbh) = 0;
    // One line per company: "QYID=...;QYSBH=...;QYMC=...".
    virtual bool GetCompanyInfoList(IStringList* list) = 0;
    virtual void ChangeCompany(int qyid, const std::string& subAppCode) = 0;
    virtual void GetAllProductCodes(IStringList* list) = 0;
    // Company-manager operations: 1 when done, 0 when not (the parameters then carry "ResultMsgStr").
    virtual int ChangeNsrsbh(const std::string& oldNsrsbh, const std::string& newNsrsbh,
                             std::string& params) = 0;
    virtual int ExchangeCompanyTexts(std::string& text1, std::string& text2, std::string& text3,
                                     std::string& text4, std::string& text5) = 0;
    virtual int AddBsyUser(const std::string& mobile, const std::string& validateCode,
                           const std::string& userName, const std::string& account,
                           const std::string& address, const std::string& qyid, std::string& bsyId,
                           std::string& params) = 0;
    virtual int AddCompany(const std::string& agentId, const std::string& bsyId, const std::string& nsrsbh,
                           const std::string& nsrmc, const std::string& txmm, std::string& qyid,
                           std::string& params) = 0;
    // In the single-company form (version type "10") 0 when the company was removed, 1 when not.
    virtual int DeleteCompany(const std::string& qyid, const std::string& agentId, const std::string& bsyId,
                              std::string& params) = 0;
    virtual int DoInvoiceInfoEx(const std::string& argument) = 0;
    virtual void SetFrameStatusBar(int index, const std::string& text) = 0;
    // Has the frame run the function of a menu key; true when it did. The parameters come back as the
    // frame left them ("ExecuteMsg" when it could not).
    virtual bool SelectMenu(intptr_t parentForm, const std::string& menuKey, std::string& params) = 0;
    // The frame's network settings ("01010-01-04-04-00").
    virtual bool SelectPresetMenu() = 0;
    // Only "CONST_WM_USER_CloseALLForm" acts.
    virtual void SendFrameCommand(const std::string& command, const std::string& text) = 0;
    virtual int ModifyBsyUser(const std::string& bsyId, const std::string& mobile,
                              const std::string& validateCode, const std::string& userName,
                              const std::string& account, const std::string& address,
                              std::string& params) = 0;
    virtual std::string GetMainFrameInfoText() = 0;
    virtual void SetAutoDBSaveRestoreEx(const std::string& params) = 0;
    // A small hint window on top of everything.
    virtual void ShowMsgHint(const std::string& text) = 0;
    virtual void HideMsgHint() = 0;
    virtual bool DecryptString(const std::string& encrypted, std::string& text) = 0;
    virtual std::string GetSubAppCryptType(const std::string& code) = 0;
    virtual void SetSubAppCryptType(const std::string& code, const std::string& cryptType) = 0;
    virtual int GetFrameInnerVer() = 0;
    virtual void CloseALLOtherForm(intptr_t keep) = 0;
    // Kind 1 company basic information, kind 2 tax-agent information, from a JSON array or object of
    // "name=value" texts. On bad input the JSON text is replaced by the reason and the result is 0.
    virtual int WriteCompanyInfo(const std::string& text, uint8_t kind, std::string& json) = 0;
    // A text entry of the open company; false with "获取企业参数VO异常。" while none is open.
    virtual bool GetCompanyParam(const std::string& name, std::string& value) = 0;
    // Has the host program show a web page inside a panel; false when it cannot.
    virtual bool IncMultiProcWebBrowser(intptr_t panel, const std::string& address, uint8_t flag,
                                        const std::string& option) = 0;
    virtual bool SetCustomNavMenuStyle(const std::string& menuName, const std::string& params) = 0;
    virtual bool SetChannelMenuMsgNum(const std::string& channel, int number) = 0;
    // Has the frame restart the client.
    virtual void ReStart() = 0;
    // Has the frame switch to another client; true when the frame was asked to.
    virtual bool OpenAppView(const std::string& microAppCode, const std::string& agentCode) = 0;
    // The physical network adapters' addresses, one per line.
    virtual std::string GetMacAddressList() = 0;
    // A short text encrypted by the worker with the deployment's RSA key (OAEP SHA-256, Base64).
    virtual bool RSAEncrypt(const std::string& text, std::string& encrypted) = 0;
    // The frame's version text.
    virtual std::string GetMainFrameVersion() = 0;
    // The frame's current tax officer: id (empty when there is none), user name, mobile, account,
    // address. False when the frame has no officer.
    virtual bool GetBsyUserInfo(std::string& bsyId, std::string& userName, std::string& mobile,
                                std::string& account, std::string& address) = 0;
    // Why the last operation that failed failed.
    virtual std::string GetLastErrorText() = 0;
    // The host program's function guide for a form (its export GetFunNavigation); empty when the
    // program has none.
    virtual Ref<IFunNavigation> GetFunNavigation(intptr_t form, const std::string& data, uint8_t flag) = 0;

    // Names the callers use for the operations above.
    std::string GetCmdParam(const std::string& name) { return GetCmdLineParam(name); }
    bool ShowNetSetting() { return SelectPresetMenu(); }
    void CloseMsgHint() { HideMsgHint(); }
    void CloseOtherForms(intptr_t keep) { CloseALLOtherForm(keep); }
    bool ProtectText(const std::string& text, std::string& protectedText) {
        return EncryptString(text, protectedText);
    }
    bool UnprotectText(const std::string& protectedText, std::string& text) {
        return DecryptString(protectedText, text);
    }
    void SetCryptType(const std::string& code, const std::string& cryptType) {
        SetSubAppCryptType(code, cryptType);
    }
    bool ShowWebPage(intptr_t panel, const std::string& address, uint8_t flag, const std::string& option) {
        return IncMultiProcWebBrowser(panel, address, flag, option);
    }
    Ref<ICommuniConfig> GetDefaultCommuniConfig(const std::string& name) { return GetCurCommuniConfig(name); }

  protected:
    ~IStageBridge() = default;
};
// The portal bridge cannot be had from the service factory.
inline constexpr const char* kStageBridgeUnavailableText = "创建门户代理平台组件接口失败！";

}  // namespace kwo
