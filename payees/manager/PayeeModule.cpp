// The payee manager module: publishes the manager under ITaxNsrManager and lets it take the
// connection and the current agent from the global services.

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/records/ServiceTexts.h"
#include "payees/manager/TaxNsrManager.h"

namespace {

bool ContextFromGlobals(kwo::Ref<kwo::IDBMechanism>& db, int& kjywrid, std::string& error) {
    try {
        db = kwo::GetDBMechanism();
        kwo::Ref<kwo::IKjywrInfo> agent = kwo::GetKjywrInfo();
        if (!agent) {
            error = kwo::kNoCurrentAgentText;
            return false;
        }
        kjywrid = agent->GetKJYWRID();
        return static_cast<bool>(db);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void RegisterServices() {
    kwo::SetNsrContextProvider(ContextFromGlobals);
    kwo::RegisterServiceClass(kwo::ITaxNsrManager::IID, kwo::CreatorOf<kwo::TTaxNsrManager>());
}

void UnregisterServices() {
    kwo::UnregisterServiceClass(kwo::ITaxNsrManager::IID);
    kwo::SetNsrContextProvider(nullptr);
}

const kwo::ServiceUnit unit(RegisterServices, UnregisterServices);

}  // namespace
