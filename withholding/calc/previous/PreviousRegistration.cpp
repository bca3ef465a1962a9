#include "withholding/calc/previous/PreviousRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/previous/PreviousTaxManager.h"

namespace kwo {

void RegisterPreviousClasses() {
    RegisterServiceClass(IYKYJPreviousTaxManager::IID, CreatorOf<TYKYJPreviousTaxManager>());
}

void UnregisterPreviousClasses() {
    UnregisterServiceClass(IYKYJPreviousTaxManager::IID);
}

}  // namespace kwo
