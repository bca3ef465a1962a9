#pragma once
// The service classes of the non-resident declaration, registered by the module at its start and
// removed at its end.

namespace kwo {

void RegisterFJMDeclareClasses();
void UnregisterFJMDeclareClasses();

}  // namespace kwo
