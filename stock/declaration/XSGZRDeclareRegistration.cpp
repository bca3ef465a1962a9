#include "stock/declaration/XSGZRDeclareRegistration.h"

#include "declaring/PaidModules.h"
#include "framework/module/ServiceRegistry.h"
#include "stock/declaration/XSGZRDeclareManager.h"

namespace kwo {

void RegisterXSGZRDeclareClasses() {
    RegisterServiceClass(IKWO_XSGZR_DeclareManager::IID, CreatorOf<TKWO_XSGZR_DeclareManager>());
    RegisterPaidModule(XSGZRDeclareModule());
}

void UnregisterXSGZRDeclareClasses() {
    UnregisterPaidModule(XSGZRDeclareModule());
    UnregisterServiceClass(IKWO_XSGZR_DeclareManager::IID);
}

}  // namespace kwo
