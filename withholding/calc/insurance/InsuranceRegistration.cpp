#include "withholding/calc/insurance/InsuranceRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/insurance/SYJKBXManager.h"
#include "withholding/calc/insurance/SYYLBXManager.h"

namespace kwo {

void RegisterInsuranceClasses() {
    RegisterServiceClass(IKWO_YKYJ_SYJKBXManager::IID, CreatorOf<TKWO_YKYJ_SYJKBXManager>());
    RegisterServiceClass(IKWO_YKYJ_SYYLBXManager::IID, CreatorOf<TKWO_YKYJ_SYYLBXManager>());
}

void UnregisterInsuranceClasses() {
    UnregisterServiceClass(IKWO_YKYJ_SYYLBXManager::IID);
    UnregisterServiceClass(IKWO_YKYJ_SYJKBXManager::IID);
}

}  // namespace kwo
