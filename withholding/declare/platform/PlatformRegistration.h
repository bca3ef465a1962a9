#pragma once
// The service classes of the insurance platform exchange: the health and pension platform managers,
// registered by the module at its start and removed at its end.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kPlatformClasses;

}  // namespace kwo
