#pragma once
// The user-interface service of the running service library, for the shell's messages; null when no
// library runs (the message is then traced).

#include <string>

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/services/UIServiceIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "ui/viewentry/MenuSelect.h"

namespace kwo::shell {

Ref<IUIService> ShellUIService() noexcept;
// A service of the factory by its GUID (registered, else created and registered), cached in I's cell
// (ServiceCell); null after tracing `failure` with the reason when it can be had neither way.
template <class I>
Ref<I> CachedShellService(const char* failure) noexcept {
    try {
        return Ref<I>(&RequireService<I>(failure));
    } catch (const std::exception& e) {
        TraceError(std::string("[") + failure + "]" + e.what());
        return nullptr;
    }
}
// `given` when the caller hands one in, else the cached service.
template <class I>
Ref<I> GivenOrShellService(Ref<I> given, const char* failure) noexcept {
    return given ? given : CachedShellService<I>(failure);
}
// The operator and the company managers most pages take: `given`, else the cached service.
Ref<ICZYManager> ShellOperators(Ref<ICZYManager> given = nullptr) noexcept;
Ref<IDKDJCompanyManager> ShellCompanies(Ref<IDKDJCompanyManager> given = nullptr) noexcept;
// IUIService.ShowInfo without an owner; traced when there is no service.
void ShowShellInfo(const std::string& text) noexcept;
// Has the frame open the function of a menu key (ui/viewentry/MenuSelect.h).
using ui::SelectMenu;

}  // namespace kwo::shell
