#include "withholding/declare/platform/PlatformRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/declare/platform/ZBXSYJKBXManager.h"
#include "withholding/declare/platform/ZBXSYYLBXManager.h"

namespace kwo {

void RegisterPlatformClasses() {
    RegisterServiceClass(IKWO_YKYJ_ZBXSYJKBXManager::IID, CreatorOf<TKWO_YKYJ_ZBXSYJKBXManager>());
    RegisterServiceClass(IKWO_YKYJ_ZBXSYYLBXManager::IID, CreatorOf<TKWO_YKYJ_ZBXSYYLBXManager>());
}

void UnregisterPlatformClasses() {
    UnregisterServiceClass(IKWO_YKYJ_ZBXSYJKBXManager::IID);
    UnregisterServiceClass(IKWO_YKYJ_ZBXSYYLBXManager::IID);
}

}  // namespace kwo
