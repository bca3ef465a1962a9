#pragma once
// The user-interface service of the running service library, for the shell's messages; null when no
// library runs (the message is then traced).

#include <string>

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/services/UIServiceIntf.h"
#include "ui/viewentry/MenuSelect.h"

namespace kwo::shell {

Ref<IUIService> ShellUIService() noexcept;
// A service of the factory by its GUID (registered, else created and registered), cached in `cell`;
// null after tracing `failure` with the reason when it can be had neither way.
template <class I>
Ref<I> CachedShellService(I*& cell, const char* failure) noexcept {
    try {
        return Ref<I>(GetCachedService<I>(cell, failure));
    } catch (const std::exception& e) {
        TraceError(std::string("[") + failure + "]" + e.what());
        return nullptr;
    }
}
// IUIService.ShowInfo without an owner; traced when there is no service.
void ShowShellInfo(const std::string& text) noexcept;
// Has the frame open the function of a menu key (ui/viewentry/MenuSelect.h).
using ui::SelectMenu;

}  // namespace kwo::shell
