#pragma once
// The service classes of the declaration: the declaration manager and the sub-table manager, registered
// by the module at its start and removed at its end. The module is paid while they are.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kDeclareClasses;

}  // namespace kwo
