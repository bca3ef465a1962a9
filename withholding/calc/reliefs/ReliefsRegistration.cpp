#include "withholding/calc/reliefs/ReliefsRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/reliefs/JMXXManager.h"

namespace kwo {

void RegisterReliefsClasses() {
    RegisterServiceClass(IKWO_YKYJ_JMXXManager::IID, CreatorOf<TKWO_YKYJ_JMXXManager>());
}

void UnregisterReliefsClasses() {
    UnregisterServiceClass(IKWO_YKYJ_JMXXManager::IID);
}

}  // namespace kwo
