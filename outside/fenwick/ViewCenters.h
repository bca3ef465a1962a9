#pragma once
// The view centres of the modules that the service library loaded, in load order.

#include <string>
#include <vector>

#include "framework/services/ServiceFactoryIntf.h"
#include "ui/viewentry/ViewEntryAbi.h"

namespace kwo::fenwick {

struct ViewCenter {
    std::string module;  // the module's path
    KwoInternalViewCenterFn call = nullptr;
};

// Each loaded module that exports InternalViewCenter. The entries stay valid while the factory keeps
// its modules loaded.
std::vector<ViewCenter> FindViewCenters(IServiceFactory& factory);

}  // namespace kwo::fenwick
