// The service classes of nonrescore: the manager services of the fourteen non-resident income kinds and
// the classes of the non-resident declaration with its reduction-form manager.

#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMDeclareRegistration.h"
#include "nonresident/managers/FJMCategoryManager.h"
#include "nonresident/managers/KindManagers.h"
#include "nonresident/reliefs/FJMReliefsRegistration.h"

namespace {

void RegisterClasses() {
    kwo::kFJMDeclareClasses.Register();
    kwo::RegisterFJMManagers();
    kwo::RegisterFJMCategoryManager();
    kwo::kFJMReliefsClasses.Register();
}

void UnregisterClasses() {
    kwo::kFJMReliefsClasses.Unregister();
    kwo::UnregisterFJMCategoryManager();
    kwo::ReleaseFJMManagers();
    kwo::UnregisterFJMManagers();
    kwo::kFJMDeclareClasses.Unregister();
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace
