#pragma once
// The service classes of the earlier periods, registered by prepaycore at its start.

namespace kwo {

void RegisterPreviousClasses();
void UnregisterPreviousClasses();

}  // namespace kwo
