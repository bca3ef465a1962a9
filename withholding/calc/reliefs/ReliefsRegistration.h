#pragma once
// The service class of the reliefs, registered by prepaycore at its start and withdrawn at its end.

namespace kwo {

void RegisterReliefsClasses();
void UnregisterReliefsClasses();

}  // namespace kwo
