#pragma once
// A module's way to the global services: the hub, and one getter per hub operation the modules use.
//
// Linked into each module (a static library with hidden symbols), so every module keeps its own cache
// cell. Called from the user-interface thread.
//
// A getter throws ServiceUnavailable with the hub's error text when the hub cannot give its object;
// GetKjywrInfo answers empty instead.

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"

namespace kwo {

// The hub registered in the factory, else created by its GUID text and registered. The module's cell
// does not own it; the factory empties the cell when it frees the hub. Throws
// ServiceUnavailable("创建全局访问接口失败！…") when it can be neither found nor created.
IGlobalVars* GetGlobalVars();

Ref<IDBMechanism> GetDBMechanism();
Ref<IUIService> GetUIService();
Ref<IExcelService> GetExcelService();
Ref<ITextService> GetTextService();
Ref<IBaseFuncs> GetBaseFuncs();
Ref<IStageBridge> GetStageBridge();
Ref<IKjywrInfo> GetKjywrInfo() noexcept;
// The database and the current agent's id (0 without an agent); false unless both are there. A failure
// of the hub is traced under "[|where|]" and answers false.
bool GetAgentDatabase(Ref<IDBMechanism>& db, int& agent, const char* where);
Ref<ISubAppInfo> GetSubAppInfo();
Ref<ISysConfig> GetSysConfig();
Ref<IUserConfig> GetUserConfig();
Ref<IWireLink> GetWireLink();
Ref<ICAManager> GetCAManager();
Ref<IHttpClient> GetHttpClient();
Ref<ISystemBusinessInfo> GetSystemBusinessInfo();
Ref<IWireLink> GetWireLinkJson();
Ref<IWireLink> GetWireLinkSxfw();
Ref<IDBQuery> GetDBQuery();
Ref<ISubAppInfo> GetSCJYAppInfo();
Ref<ISubAppInfo> GetAppInfoB2();
Ref<IHttpClient> NewHttpClient();
Ref<IUserDBConfig> GetUserDBConfig();
Ref<IHttpClient> GetSxfwHttpClient();

}  // namespace kwo
