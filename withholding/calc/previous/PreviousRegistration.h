#pragma once
// The service classes of the earlier periods, registered by prepaycore at its start.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kPreviousClasses;

}  // namespace kwo
