// The business-income declaration-feedback module: publishes the service under ISCJYDeclareFeedback.

#include "framework/module/ServiceRegistry.h"
#include "outside/scjyfeedback/SCJYDeclareFeedback.h"

namespace {

const kwo::ServiceUnit unit(
    kwo::ClassSetOf<kwo::Provides<kwo::ISCJYDeclareFeedback, kwo::TSCJYDeclareFeedback>>());

}  // namespace
