// The service classes of corehub: the hub, the spreadsheet service (for the factory's "Default"
// instance), the common records and the code dictionaries.

#include "framework/dictionaries/CodeDictRegistration.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/SqlFormat.h"
#include "framework/records/RecordRegistration.h"
#include "hub/corehub/ClientFolders.h"
#include "hub/corehub/GlobalVars.h"
#include "hub/netmanagers/NetManagers.h"

namespace {

kwo::IInterface* NewExcel() noexcept {
    try {
        kwo::Ref<kwo::IExcelService> service = kwo::NewExcelService();
        void* out = nullptr;
        return service && service->QueryInterface(kwo::IInterface::IID, &out)
                   ? static_cast<kwo::IInterface*>(out)
                   : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void RegisterClasses() {
    kwo::RegisterServiceClass(kwo::IGlobalVars::IID, kwo::CreatorOf<kwo::TGlobalVars>());
    kwo::RegisterServiceClass(kwo::IExcelService::IID, &NewExcel);
    kwo::kNetManagerClasses.Register();
}

void UnregisterClasses() {
    kwo::kNetManagerClasses.Unregister();
    kwo::UnregisterServiceClass(kwo::IExcelService::IID);
    kwo::UnregisterServiceClass(kwo::IGlobalVars::IID);
}

// The hub registered in the factory, if any; the dictionaries ask it for the month and the database.
kwo::Ref<kwo::IGlobalVars> Hub() {
    kwo::IServiceFactory* factory = kwo::GetServiceFactory();
    return factory ? factory->Find<kwo::IGlobalVars>() : kwo::Ref<kwo::IGlobalVars>();
}

kwo::CodeDictSources DictionarySources() {
    kwo::CodeDictSources sources;
    sources.folder = [] { return kwo::ResourceFolder() / "Dicts"; };
    sources.currentMonth = []() -> std::string {
        auto hub = Hub();
        auto info = hub ? hub->GetSystemBusinessInfo() : nullptr;
        return info ? info->GetSDYF() : std::string();
    };
    sources.database = []() -> kwo::Ref<kwo::IDBMechanism> {
        auto hub = Hub();
        return hub ? hub->GetDBMechanism() : nullptr;
    };
    // The bureau's rules of the current agent, kept in PZB_NEW by rule name.
    sources.ruleText = [](const std::string& rule) -> std::string {
        try {
            // No agent yet (the start checks the dictionaries): no rules, and the database stays closed
            // until its first real use.
            auto hub = Hub();
            auto agent = hub ? hub->GetKjywrInfo() : nullptr;
            if (!agent || agent->GetKJYWRID() == 0)
                return {};
            auto db = hub->GetDBMechanism();
            if (!db || !db->TableExists("PZB_NEW"))
                return {};
            auto query = db->NewQuery();
            const std::string sql = kwo::FormatSQL("SELECT GZXX FROM PZB_NEW WHERE LXID=%q AND KJYWRID=%d",
                                                   {rule, agent->GetKJYWRID()});
            if (!query || !query->OpenSQL(sql) || query->IsEof())
                return {};
            return query->GetFields()->GetField(0)->AsString();
        } catch (const std::exception&) {
            return {};
        }
    };
    return sources;
}

const bool kRegistered = [] {
    kwo::RegisterCommonRecords();
    kwo::RegisterCodeDictUnits(DictionarySources());
    kwo::AddServicesInitProc(&RegisterClasses);
    kwo::AddServicesFinalProc(&UnregisterClasses);
    return true;
}();

}  // namespace
