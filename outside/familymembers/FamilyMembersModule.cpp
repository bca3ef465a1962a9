// The family-member service module: publishes the service under IKWO_ZXFJKC_JTCYManger.

#include "framework/module/ServiceRegistry.h"
#include "outside/familymembers/FamilyMembers.h"

namespace {

const kwo::ServiceUnit unit(
    kwo::ClassSetOf<kwo::Provides<kwo::IKWO_ZXFJKC_JTCYManger, kwo::TKWO_ZXFJKC_JTCYManger>>());

}  // namespace
