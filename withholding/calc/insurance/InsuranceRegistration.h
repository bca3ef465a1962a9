#pragma once
// The insurance schedules' service classes, registered by prepaycore at module start.

namespace kwo {

void RegisterInsuranceClasses();
void UnregisterInsuranceClasses();

}  // namespace kwo
