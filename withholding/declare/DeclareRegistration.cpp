#include "withholding/declare/DeclareRegistration.h"

#include "declaring/PaidModules.h"
#include "framework/module/ServiceRegistry.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/declare/ZBXZDDKManager.h"

namespace kwo {

void RegisterDeclareClasses() {
    RegisterServiceClass(IYKYJDeclareManager::IID, CreatorOf<TYKYJDeclareManager>());
    RegisterServiceClass(IKWO_YKYJ_SBCBManager::IID, CreatorOf<TKWO_YKYJ_SBCBManager>());
    RegisterServiceClass(IKWO_YKYJ_ZBXZDDKManager::IID, CreatorOf<TKWO_YKYJ_ZBXZDDKManager>());
    RegisterPaidModule(YKYJDeclareModule());
}

void UnregisterDeclareClasses() {
    UnregisterPaidModule(YKYJDeclareModule());
    UnregisterServiceClass(IKWO_YKYJ_ZBXZDDKManager::IID);
    UnregisterServiceClass(IKWO_YKYJ_SBCBManager::IID);
    UnregisterServiceClass(IYKYJDeclareManager::IID);
}

}  // namespace kwo
