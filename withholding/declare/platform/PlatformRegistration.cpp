#include "withholding/declare/platform/PlatformRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/declare/platform/ZBXSYJKBXManager.h"
#include "withholding/declare/platform/ZBXSYYLBXManager.h"

namespace kwo {

constexpr ServiceClassSet kPlatformClasses =
    ClassSetOf<Provides<IKWO_YKYJ_ZBXSYJKBXManager, TKWO_YKYJ_ZBXSYJKBXManager>,
               Provides<IKWO_YKYJ_ZBXSYYLBXManager, TKWO_YKYJ_ZBXSYYLBXManager>>();

}  // namespace kwo
