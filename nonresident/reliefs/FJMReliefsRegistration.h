#pragma once
// The reduction-form manager's service class, registered by nonrescore.

namespace kwo {

void RegisterFJMReliefsClasses();
void UnregisterFJMReliefsClasses();

}  // namespace kwo
