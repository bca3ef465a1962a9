// The assessment-information service module: publishes the service under IHDXXManager.

#include "framework/module/ServiceRegistry.h"
#include "outside/hdxx/HDXXManager.h"

namespace {

const kwo::ServiceUnit unit(
    [] { kwo::RegisterServiceClass(kwo::IHDXXManager::IID, kwo::CreatorOf<kwo::THDXXManager>()); },
    [] { kwo::UnregisterServiceClass(kwo::IHDXXManager::IID); });

}  // namespace
