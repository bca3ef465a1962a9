#pragma once
// The service classes of the restricted-stock transfer declaration, registered by stockcore at its
// start and removed at its end.

namespace kwo {

void RegisterXSGZRDeclareClasses();
void UnregisterXSGZRDeclareClasses();

}  // namespace kwo
