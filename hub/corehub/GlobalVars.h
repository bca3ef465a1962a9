#pragma once
// The hub of the global services (IGlobalVars).

#include <map>
#include <memory>
#include <string>

#include "framework/corehub/GlobalVarsIntf.h"
#include "hub/corehub/HubContext.h"
#include "hub/corehub/SubAppInfo.h"
#include "hub/corehub/SysConfig.h"
#include "hub/corehub/SystemBusinessInfo.h"
#include "hub/corehub/UserConfig.h"
#include "hub/corehub/UserDBConfig.h"
#include "hub/netmanagers/NetManagers.h"

namespace kwo {

class TGlobalVars : public Implements<TGlobalVars, IGlobalVars> {
  public:
    TGlobalVars();

    Ref<IErrorInfo> GetErrorInfo() override { return ctx_->Error(); }
    int GetStartType() override { return startType_; }
    Ref<IDBMechanism> GetDBMechanism() override;
    Ref<IDBMechanism> GetActiveDBMechanism() override { return GetDBMechanism(); }
    Ref<IUIService> GetUIService() override;
    Ref<IExcelService> GetExcelService() override;
    Ref<ITextService> GetTextService() override;
    Ref<IBaseFuncs> GetBaseFuncs() override;
    Ref<IInterface> GetBusinFuncs() override;
    Ref<IStageBridge> GetStageBridge() override;
    Ref<IKjywrInfo> GetKjywrInfo() override { return ctx_->Agent(); }
    Ref<ISubAppInfo> GetSubAppInfo() override;
    Ref<ISubAppInfo> GetAppInfo14() override { return AppInfo("14"); }
    Ref<ISubAppInfo> GetAppInfo83() override { return AppInfo("83"); }
    Ref<ISubAppInfo> GetAppInfo13() override { return AppInfo("13"); }
    Ref<ISubAppInfo> GetSCJYAppInfo() override { return AppInfo("95"); }
    Ref<ISubAppInfo> GetCurrentAppInfo() override { return GetSubAppInfo(); }
    Ref<ISysConfig> GetSysConfig() override;
    Ref<IUserConfig> GetUserConfig() override;
    Ref<IWireLink> GetWireLink() override { return net_.WireLink(); }
    Ref<IWireLink> GetAuxWireLink() override { return net_.AuxWireLink(); }
    Ref<ICAManager> GetCAManager() override { return net_.CAManager(); }
    Ref<IHttpClient> GetHttpClient() override;
    Ref<ISystemBusinessInfo> GetSystemBusinessInfo() override;
    bool IsInitialized() override { return initialized_; }
    bool IsInitializing() override { return initializing_; }
    bool SetKjywrInfo(IKjywrInfo* info) override;
    int Init(const std::string& params) override;
    // The client has no registration of its own on a machine.
    bool DoCheckDKDJReged() override { return true; }
    void WriteDKDJLog(const std::string& text) override;
    Ref<IKjywrInfo> NewKjywrInfo() override { return Ref<IKjywrInfo>(new TKjywrInfo); }
    std::string GetDBConfigKey() override;
    std::string GetCryptKey() override;
    Ref<ISubAppInfo> GetAppInfoB2() override { return AppInfo("B2"); }
    std::string GetTicketMode() override;
    Ref<IHttpClient> NewHttpClient() override;
    Ref<IWireLink> GetWireLinkJson() override { return net_.WireLinkJson(); }
    Ref<IUserDBConfig> GetUserDBConfig() override;
    bool OpenDBConnection() override;
    int GetRunFlag() override { return runFlag_; }
    void SetRunFlag(int flag) override { runFlag_ = flag; }
    std::string GetSharedText() override { return sharedText_; }
    void SetSharedText(const std::string& text) override { sharedText_ = text; }
    Ref<IKjywrInfos> NewKjywrInfos() override { return Ref<IKjywrInfos>(new TKjywrInfos); }
    Ref<IHttpClient> GetSxfwHttpClient() override;
    Ref<IWireLink> GetWireLinkSxfw() override { return net_.WireLinkSxfw(); }
    Ref<IDBQuery> GetDBQuery() override;
    bool IsHallEdition() override;

  private:
    template <class I>
    Ref<I> NotYet(const char* message) {
        ctx_->Error()->SetError(1, message);
        return {};
    }
    template <class I>
    Ref<I> DefaultService(const std::string& failureText) {
        return NamedService<I>("Default", failureText);
    }
    // The factory's instance of that name, made and registered at the first call.
    template <class I>
    Ref<I> NamedService(const std::string& name, const std::string& failureText);
    // The sub-application of a code, made (with its data folders) at its first use; empty with the
    // reason in the error record when its folders cannot be made.
    Ref<TSubAppInfo> AppInfo(const std::string& code);
    const SubAppSettings* SettingsOf(const std::string& code);
    Ref<TUserDBConfig> UserDB();

    std::string code_;
    HubContextPtr ctx_;
    int startType_ = stNormal;
    bool initialized_ = false;
    bool initializing_ = false;
    std::string params_;
    int runFlag_ = 0;
    std::string sharedText_;
    std::map<std::string, Ref<TSubAppInfo>> apps_;
    std::map<std::string, SubAppSettings> settings_;
    Ref<TSysConfig> sysConfig_;
    Ref<TUserConfig> userConfig_;
    Ref<TUserDBConfig> userDB_;
    Ref<TSystemBusinessInfo> business_;
    Ref<IDBQuery> sharedQuery_;
    NetManagers net_{*this};
};

}  // namespace kwo
