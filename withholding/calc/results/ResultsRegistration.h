#pragma once
// The service classes of the month's results (the month export and the calculation detail query),
// registered by prepaycore at its start.

namespace kwo {

void RegisterResultsClasses();
void UnregisterResultsClasses();

}  // namespace kwo
