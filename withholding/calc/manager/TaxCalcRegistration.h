#pragma once
// The service class of the tax calculation manager, registered by the module at its start.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kTaxCalcManagerClasses;

}  // namespace kwo
