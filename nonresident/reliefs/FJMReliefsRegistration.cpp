#include "nonresident/reliefs/FJMReliefsRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "nonresident/reliefs/FJMJMXXManager.h"

namespace kwo {

constexpr ServiceClassSet kFJMReliefsClasses =
    ClassSetOf<Provides<IKWO_FJM_JMXXManager, TKWO_FJM_JMXXManager>>();

}  // namespace kwo
