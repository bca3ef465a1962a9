#pragma once
// The manager classes of every income kind registered under the kinds' interfaces, so that the
// category manager and the screens make these; and removed again.

#include "framework/module/ServiceRegistry.h"

namespace kwo {

extern const ServiceClassSet kItemManagerClasses;

}  // namespace kwo
