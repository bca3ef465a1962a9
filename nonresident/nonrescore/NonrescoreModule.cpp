// The service classes of nonrescore: the manager services of the fourteen non-resident income kinds.

#include "framework/module/ServiceRegistry.h"
#include "nonresident/managers/KindManagers.h"

namespace {

void RegisterClasses() {
    kwo::RegisterFJMManagers();
}

void UnregisterClasses() {
    kwo::ReleaseFJMManagers();
    kwo::UnregisterFJMManagers();
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace
