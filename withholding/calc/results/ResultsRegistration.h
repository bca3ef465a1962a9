#pragma once
// The service classes of the month's results (the month export and the calculation detail query),
// registered by prepaycore at its start.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kResultsClasses;

}  // namespace kwo
