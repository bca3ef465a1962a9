#include "nonresident/declaration/FJMDeclareRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMDeclareManager.h"
#include "nonresident/declaration/FJMSBCBManager.h"

namespace kwo {

void RegisterFJMDeclareClasses() {
    RegisterServiceClass(IFJMDeclareManager::IID, CreatorOf<TFJMDeclareManager>());
    RegisterServiceClass(IKWO_FJM_SBCBManager::IID, CreatorOf<TKWO_FJM_SBCBManager>());
}

void UnregisterFJMDeclareClasses() {
    UnregisterServiceClass(IKWO_FJM_SBCBManager::IID);
    UnregisterServiceClass(IFJMDeclareManager::IID);
}

}  // namespace kwo
