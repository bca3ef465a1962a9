// The service classes of stockcore: the restricted-stock transfer manager and declare manager, which the
// payment service and the module's screens reach by their GUIDs.

#include "framework/module/ServiceRegistry.h"
#include "stock/declaration/XSGZRDeclareRegistration.h"
#include "stock/manager/XSGZRMgrImpl.h"

namespace {

void RegisterClasses() {
    kwo::kXSGZRDeclareClasses.Register();
    kwo::RegisterServiceClass(kwo::IKWO_FLSD_XSGMgr::IID, kwo::CreatorOf<kwo::TKWO_FLSD_XSGMgr>());
}

void UnregisterClasses() {
    kwo::UnregisterServiceClass(kwo::IKWO_FLSD_XSGMgr::IID);
    kwo::kXSGZRDeclareClasses.Unregister();
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace
