#pragma once
// The manager classes of every income kind registered under the kinds' interfaces, so that the
// category manager and the screens make these; and removed again.

namespace kwo {

void RegisterItemManagers();
void UnregisterItemManagers() noexcept;

}  // namespace kwo
