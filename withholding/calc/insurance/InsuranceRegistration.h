#pragma once
// The insurance schedules' service classes, registered by prepaycore at module start.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kInsuranceClasses;

}  // namespace kwo
