/*
 * Ties the relief manager's interface to its implementing class for the service registry.
 */
#include "withholding/calc/reliefs/ReliefsRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/reliefs/JMXXManager.h"

namespace kwo {

// The header's extern declaration gives this constant external linkage, which other units need.
constexpr ServiceClassSet kReliefsClasses =
    ClassSetOf<Provides<IKWO_YKYJ_JMXXManager, TKWO_YKYJ_JMXXManager>>();

}  // namespace kwo
