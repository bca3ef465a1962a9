// The service classes of classcore: the eight classified income kinds' managers and the declare
// manager, which the screens, the payment service and the declaration reach by their GUIDs.

#include "classified/service/FLSDRegistration.h"
#include "framework/module/ServiceRegistry.h"

namespace {

const kwo::ServiceUnit unit(kwo::RegisterFLSDClasses, kwo::UnregisterFLSDClasses);

}  // namespace
