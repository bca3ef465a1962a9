// The assessment-information service module: publishes the service under IHDXXManager.

#include "framework/module/ServiceRegistry.h"
#include "outside/hdxx/HDXXManager.h"

namespace {

const kwo::ServiceUnit unit(kwo::ClassSetOf<kwo::Provides<kwo::IHDXXManager, kwo::THDXXManager>>());

}  // namespace
