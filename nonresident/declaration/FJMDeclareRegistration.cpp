#include "nonresident/declaration/FJMDeclareRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMDeclareManager.h"

namespace kwo {

void RegisterFJMDeclareClasses() {
    RegisterServiceClass(IFJMDeclareManager::IID, CreatorOf<TFJMDeclareManager>());
}

void UnregisterFJMDeclareClasses() {
    UnregisterServiceClass(IFJMDeclareManager::IID);
}

}  // namespace kwo
