#include "withholding/calc/insurance/InsuranceRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/insurance/SYJKBXManager.h"
#include "withholding/calc/insurance/SYYLBXManager.h"

namespace kwo {

constexpr ServiceClassSet kInsuranceClasses =
    ClassSetOf<Provides<IKWO_YKYJ_SYJKBXManager, TKWO_YKYJ_SYJKBXManager>,
               Provides<IKWO_YKYJ_SYYLBXManager, TKWO_YKYJ_SYYLBXManager>>();

}  // namespace kwo
