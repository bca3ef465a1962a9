#include "nonresident/reliefs/FJMReliefsRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "nonresident/reliefs/FJMJMXXManager.h"

namespace kwo {

void RegisterFJMReliefsClasses() {
    RegisterServiceClass(IKWO_FJM_JMXXManager::IID, CreatorOf<TKWO_FJM_JMXXManager>());
}

void UnregisterFJMReliefsClasses() {
    UnregisterServiceClass(IKWO_FJM_JMXXManager::IID);
}

}  // namespace kwo
