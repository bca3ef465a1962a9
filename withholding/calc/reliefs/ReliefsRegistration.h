#pragma once
// The service class of the reliefs, registered by prepaycore at its start and withdrawn at its end.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kReliefsClasses;

}  // namespace kwo
