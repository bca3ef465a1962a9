#pragma once
// The service classes of the declaration: the declaration manager and the sub-table manager, registered
// by the module at its start and removed at its end.

namespace kwo {

void RegisterDeclareClasses();
void UnregisterDeclareClasses();

}  // namespace kwo
