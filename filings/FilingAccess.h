#pragma once
// The filing screens' way to the preferential-filing service. The module keeps each manager without a
// count of its own: the factory's registration keeps it alive and clears the cell when it shuts down.
// A manager that cannot be had gives null, with "[accessor name]" and the reason in the trace.

#include <stdexcept>

namespace kwo {

class IKWO_YHBA_DYBAManager;
class IKWO_YHBA_FQBADeclareInfoMgr;
class IKWO_YHBA_FQBAManager;
class IKWO_YHBA_KJCGBAManager;
class IKWO_YHBA_KJCGZHXJJLBAManager;

IKWO_YHBA_DYBAManager* GetKWO_YHBA_DYBAManager() noexcept;
IKWO_YHBA_FQBADeclareInfoMgr* GetKWO_YHBA_FQBADeclareInfoMgr() noexcept;
IKWO_YHBA_FQBAManager* GetKWO_YHBA_FQBAManager() noexcept;
IKWO_YHBA_KJCGBAManager* GetKWO_YHBA_KJCGBAManager() noexcept;
IKWO_YHBA_KJCGZHXJJLBAManager* GetKWO_YHBA_KJCGZHXJJLBAManager() noexcept;

// The manager counted for a screen that holds it (and releases it as it goes); throws `failure` when
// there is none, so that the screen is not opened.
template <class Manager>
Manager* FilingHeld(Manager* manager, const char* failure) {
    if (!manager)
        throw std::runtime_error(failure);
    manager->AddRef();
    return manager;
}

}  // namespace kwo
