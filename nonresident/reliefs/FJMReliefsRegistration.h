#pragma once
// The reduction-form manager's service class, registered by nonrescore.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kFJMReliefsClasses;

}  // namespace kwo
