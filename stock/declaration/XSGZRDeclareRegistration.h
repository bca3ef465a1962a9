#pragma once
// The service classes of the restricted-stock transfer declaration, registered by stockcore at its
// start and removed at its end. The module is paid while they are.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kXSGZRDeclareClasses;

}  // namespace kwo
