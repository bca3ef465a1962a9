// The service classes of corehub: the hub, the spreadsheet service (for the factory's "Default"
// instance) and the common records.

#include "framework/corehub/GlobalVars.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/netmanagers/NetManagers.h"
#include "framework/records/RecordRegistration.h"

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
    kwo::RegisterNetManagerClasses();
}

void UnregisterClasses() {
    kwo::UnregisterNetManagerClasses();
    kwo::UnregisterServiceClass(kwo::IExcelService::IID);
    kwo::UnregisterServiceClass(kwo::IGlobalVars::IID);
}

const bool kRegistered = [] {
    kwo::RegisterCommonRecords();
    kwo::AddServicesInitProc(&RegisterClasses);
    kwo::AddServicesFinalProc(&UnregisterClasses);
    return true;
}();

}  // namespace
