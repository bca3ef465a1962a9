#pragma once
// The service classes of the classified income module: the eight kind managers, the declare manager,
// the category manager and the reduction, donation and equity-transfer managers, registered at module
// start in that order and removed at its end; the accessors' cached services are forgotten then.

namespace kwo {

void RegisterFLSDClasses();
void UnregisterFLSDClasses() noexcept;

}  // namespace kwo
