#include "framework/accessors/GlobalVarsAccess.h"

#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

CacheCell<IGlobalVars> g_globalVars;

template <class I>
Ref<I> Require(Ref<I> (IGlobalVars::*operation)()) {
    return RequireOf(GetGlobalVars(), operation);
}

}  // namespace

IGlobalVars* GetGlobalVars() {
    return GetCachedService(g_globalVars.service, kGlobalVarsUnavailableText);
}

Ref<IKjywrInfo> GetKjywrInfo() noexcept {
    try {
        return GetGlobalVars()->GetKjywrInfo();
    } catch (...) {
        return {};
    }
}

bool GetAgentDatabase(Ref<IDBMechanism>& db, int& agent, const char* where) {
    try {
        db = GetDBMechanism();
        Ref<IKjywrInfo> info = GetKjywrInfo();
        agent = info ? info->GetKJYWRID() : 0;
        return db && info;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + where + "]" + e.what());
        return false;
    }
}

Ref<IDBMechanism> GetDBMechanism() {
    return Require(&IGlobalVars::GetDBMechanism);
}
Ref<IUIService> GetUIService() {
    return Require(&IGlobalVars::GetUIService);
}
Ref<IExcelService> GetExcelService() {
    return Require(&IGlobalVars::GetExcelService);
}
Ref<ITextService> GetTextService() {
    return Require(&IGlobalVars::GetTextService);
}
Ref<IBaseFuncs> GetBaseFuncs() {
    return Require(&IGlobalVars::GetBaseFuncs);
}
Ref<IStageBridge> GetStageBridge() {
    return Require(&IGlobalVars::GetStageBridge);
}
Ref<ISubAppInfo> GetSubAppInfo() {
    return Require(&IGlobalVars::GetSubAppInfo);
}
Ref<ISysConfig> GetSysConfig() {
    return Require(&IGlobalVars::GetSysConfig);
}
Ref<IUserConfig> GetUserConfig() {
    return Require(&IGlobalVars::GetUserConfig);
}
Ref<IWireLink> GetWireLink() {
    return Require(&IGlobalVars::GetWireLink);
}
Ref<ICAManager> GetCAManager() {
    return Require(&IGlobalVars::GetCAManager);
}
Ref<IHttpClient> GetHttpClient() {
    return Require(&IGlobalVars::GetHttpClient);
}
Ref<ISystemBusinessInfo> GetSystemBusinessInfo() {
    return Require(&IGlobalVars::GetSystemBusinessInfo);
}
Ref<IWireLink> GetWireLinkJson() {
    return Require(&IGlobalVars::GetWireLinkJson);
}
Ref<IWireLink> GetWireLinkSxfw() {
    return Require(&IGlobalVars::GetWireLinkSxfw);
}
Ref<IDBQuery> GetDBQuery() {
    return Require(&IGlobalVars::GetDBQuery);
}
Ref<ISubAppInfo> GetSCJYAppInfo() {
    return Require(&IGlobalVars::GetSCJYAppInfo);
}
Ref<ISubAppInfo> GetAppInfoB2() {
    return Require(&IGlobalVars::GetAppInfoB2);
}
Ref<IHttpClient> NewHttpClient() {
    return Require(&IGlobalVars::NewHttpClient);
}
Ref<IUserDBConfig> GetUserDBConfig() {
    return Require(&IGlobalVars::GetUserDBConfig);
}
Ref<IHttpClient> GetSxfwHttpClient() {
    return Require(&IGlobalVars::GetSxfwHttpClient);
}

}  // namespace kwo
