// The business-income declaration-feedback module: publishes the service under ISCJYDeclareFeedback.

#include "framework/module/ServiceRegistry.h"
#include "outside/scjyfeedback/SCJYDeclareFeedback.h"

namespace {

const kwo::ServiceUnit unit(
    [] {
        kwo::RegisterServiceClass(kwo::ISCJYDeclareFeedback::IID,
                                  kwo::CreatorOf<kwo::TSCJYDeclareFeedback>());
    },
    [] { kwo::UnregisterServiceClass(kwo::ISCJYDeclareFeedback::IID); });

}  // namespace
