#pragma once
// The service classes of the insurance platform exchange: the health and pension platform managers,
// registered by the module at its start and removed at its end.

namespace kwo {

void RegisterPlatformClasses();
void UnregisterPlatformClasses();

}  // namespace kwo
