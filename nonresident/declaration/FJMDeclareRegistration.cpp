#include "nonresident/declaration/FJMDeclareRegistration.h"

#include "declaring/PaidModules.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMDeclareManager.h"
#include "nonresident/declaration/FJMGQZRFBManager.h"
#include "nonresident/declaration/FJMSBCBManager.h"

namespace kwo {

void RegisterFJMDeclareClasses() {
    RegisterServiceClass(IFJMDeclareManager::IID, CreatorOf<TFJMDeclareManager>());
    RegisterServiceClass(IKWO_FJM_SBCBManager::IID, CreatorOf<TKWO_FJM_SBCBManager>());
    RegisterServiceClass(IFJM_GQZRFB_Manager::IID, CreatorOf<TFJM_GQZRFB_Manager>());
    RegisterPaidModule(FJMDeclareModule());
}

void UnregisterFJMDeclareClasses() {
    UnregisterPaidModule(FJMDeclareModule());
    UnregisterServiceClass(IFJM_GQZRFB_Manager::IID);
    UnregisterServiceClass(IKWO_FJM_SBCBManager::IID);
    UnregisterServiceClass(IFJMDeclareManager::IID);
}

}  // namespace kwo
