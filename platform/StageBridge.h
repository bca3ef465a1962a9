#pragma once
// The platform bridge service (IStageBridge): thin typed fronts over the frame library, the frame
// program, the frame messages and the portal libraries.

#include <memory>
#include <string>

#include "framework/corehub/StageBridgeIntf.h"
#include "framework/module/BusinessObject.h"
#include "framework/oslayer/NamedEvent.h"
#include "framework/oslayer/SharedMemory.h"
#include "outside/quillon/QuillonIntf.h"
#include "platform/DataVOIntf.h"
#include "platform/RSAStrEncrypt.h"

namespace kwo::stage {

// The names of the objects the bridge keeps open for the process that shares them.
inline constexpr const char* kRSAMappingName = "brannick_mem_rsa";
inline constexpr size_t kRSAMappingSize = 804;
inline constexpr const char* kRSAEventName = "brannick_event_rsa_kwo1";

class TStageBridge : public Extends<TStageBridge, TBusinessObject, IStageBridge> {
    KWO_PUBLISHED()

  public:
    TStageBridge();
    ~TStageBridge() override;

    Ref<IDBMechanism> GetDBConnection(const std::string& name) override;
    std::string GetChannelID() override;
    std::string GetMicroPortalInfo(int index) override;
    std::string GetFrameAppCode() override;
    bool IsRunAtXSB4() override;
    bool IsRunAtXSB5() override;
    std::string GetXZQHDM() override;
    std::string GetQYID() override;
    std::string GetKJYWRBM() override;
    std::string GetQYSBH() override;
    std::string GetQYMC() override;
    std::string GetAppPath() override;
    bool GetHttpServerInfo(std::string& serverIP, std::string& serverAction, int& port, int& timeOut,
                           const std::string& subAppCode) override;
    Ref<ICommuniConfig> GetCommuniConfig(const std::string& name, const std::string& subAppCode) override;
    Ref<ICommuniConfig> GetCurCommuniConfig(const std::string& name) override;
    Ref<IProxyParams> GetProxyParams(const std::string& section, const std::string& fileName) override;
    bool CryptManagerDecrypt(const std::string& a, const std::string& b, const std::string& c,
                             const std::string& d) override;
    bool CryptManagerEncrypt(const std::string& a, const std::string& b, const std::string& c,
                             const std::string& d, std::string& message) override;
    std::string GetCryptType() override;
    std::string GetCmdLineParams() override;
    std::string GetCmdLineParam(const std::string& name) override;
    void CloudAppendModifyRecord(const std::string& tableName, const std::string& regId,
                                 const std::string& businessMonth, const std::string& filterKind,
                                 const std::string& nsrsbh, const std::string& unused) override;
    bool CheckSubAppCanUse(const std::string& code) override;
    std::string GetSubAppName(const std::string& code) override;
    std::string GetSubAppPath(const std::string& code) override;
    std::string GetSubAppUserPath(const std::string& code) override;
    std::string GetSubAppNumber(const std::string& code) override;
    std::string GetSubAppVersion(const std::string& code) override;
    std::string GetSubAppVersionText(const std::string& code) override;
    std::string GetSubAppDBConfigFile(const std::string& code) override;
    std::string GetSubAppSysConfigFile(const std::string& code) override;
    std::string GetSubAppUserConfigFile(const std::string& code) override;
    std::string GetCurSubAppCode() override;
    void GetAllSubAppCodes(IStringList* list) override;
    bool PrintReport(const std::string& layoutFile, const std::string& fieldConfigFile,
                     const std::string& printerSettingsFile, uint8_t flagA, uint8_t flagB,
                     intptr_t parentWindow, IInterface* data, IStringList* params, std::string& message,
                     IStringList* secondList) override;
    Ref<IStringList> GetCurSubAppList() override;
    void SetMenusMsgNum(const std::string& menuNames, int number) override;
    bool ShowOnlineHelps(const std::string& helpKey, std::string& params) override;
    bool CloseOnlineHelps(std::string& text) override;
    void SetParamValue(std::string& params, const std::string& name, const std::string& value) override;
    bool EncryptString(const std::string& text, std::string& encrypted) override;
    bool IsAppVerTypeNot10() override;
    int UpgradeApp(std::string& text) override;
    int SwitchCompanyContext(const std::string& nsrsbh) override;
    std::string GetQyidByNsrsbh(const std::string& nsrsbh) override;
    bool GetCompanyInfoList(IStringList* list) override;
    void ChangeCompany(int qyid, const std::string& subAppCode) override;
    void GetAllProductCodes(IStringList* list) override;
    int ChangeNsrsbh(const std::string& oldNsrsbh, const std::string& newNsrsbh,
                     std::string& params) override;
    int ExchangeCompanyTexts(std::string& text1, std::string& text2, std::string& text3, std::string& text4,
                             std::string& text5) override;
    int AddBsyUser(const std::string& mobile, const std::string& validateCode, const std::string& userName,
                   const std::string& account, const std::string& address, const std::string& qyid,
                   std::string& bsyId, std::string& params) override;
    int AddCompany(const std::string& agentId, const std::string& bsyId, const std::string& nsrsbh,
                   const std::string& nsrmc, const std::string& txmm, std::string& qyid,
                   std::string& params) override;
    int DeleteCompany(const std::string& qyid, const std::string& agentId, const std::string& bsyId,
                      std::string& params) override;
    int DoInvoiceInfoEx(const std::string& argument) override;
    void SetFrameStatusBar(int index, const std::string& text) override;
    bool SelectMenu(intptr_t parentForm, const std::string& menuKey, std::string& params) override;
    bool SelectPresetMenu() override;
    void SendFrameCommand(const std::string& command, const std::string& text) override;
    int ModifyBsyUser(const std::string& bsyId, const std::string& mobile, const std::string& validateCode,
                      const std::string& userName, const std::string& account, const std::string& address,
                      std::string& params) override;
    std::string GetMainFrameInfoText() override;
    void SetAutoDBSaveRestoreEx(const std::string& params) override;
    void ShowMsgHint(const std::string& text) override;
    void HideMsgHint() override;
    bool DecryptString(const std::string& encrypted, std::string& text) override;
    std::string GetSubAppCryptType(const std::string& code) override;
    void SetSubAppCryptType(const std::string& code, const std::string& cryptType) override;
    int GetFrameInnerVer() override;
    void CloseALLOtherForm(intptr_t keep) override;
    int WriteCompanyInfo(const std::string& text, uint8_t kind, std::string& json) override;
    bool GetCompanyParam(const std::string& name, std::string& value) override;
    bool IncMultiProcWebBrowser(intptr_t panel, const std::string& address, uint8_t flag,
                                const std::string& option) override;
    bool SetCustomNavMenuStyle(const std::string& menuName, const std::string& params) override;
    bool SetChannelMenuMsgNum(const std::string& channel, int number) override;
    void ReStart() override;
    bool OpenAppView(const std::string& microAppCode, const std::string& agentCode) override;
    std::string GetMacAddressList() override;
    bool RSAEncrypt(const std::string& text, std::string& encrypted) override;
    std::string GetMainFrameVersion() override;
    bool GetBsyUserInfo(std::string& bsyId, std::string& userName, std::string& mobile, std::string& account,
                        std::string& address) override;
    std::string GetLastErrorText() override { return lastError_; }
    Ref<IFunNavigation> GetFunNavigation(intptr_t form, const std::string& data, uint8_t flag) override;

    // Settled by GetCryptType.
    std::string ProductCode;
    bool IsVerType10 = false;

    // The shared objects kept open (null/closed when they could not be made).
    const os::TSharedMemory& RSAMapping() const { return rsaMapping_; }
    const os::TNamedEvent& RSAEvent() const { return rsaEvent_; }
    TRSAStrEncrypt& RSAEncryptor() { return *rsa_; }

  private:
    void SettleProductCode();
    // The cached view of the frame's company object; empty while none is open.
    Ref<IDataVO> CompanyVO();
    // The company-manager service, with the single-company form asked anew.
    Ref<ICompanyInterface> CompanyService();
    bool UseSingleForm() const { return sinService_ && IsVerType10; }
    bool Fail(const std::string& reason);

    Ref<ISinCompanyInterface> sinService_;
    Ref<IDataVO> companyVO_;
    os::TSharedMemory rsaMapping_;
    os::TNamedEvent rsaEvent_;
    std::unique_ptr<TRSAStrEncrypt> rsa_;
    std::string lastError_;
};

}  // namespace kwo::stage
