#pragma once
// The user-interface service of the running service library, for the shell's messages; null when no
// library runs (the message is then traced).

#include <string>

#include "outside/ravelin/UIServiceIntf.h"

namespace kwo::shell {

Ref<IUIService> ShellUIService() noexcept;
// IUIService.ShowInfo without an owner; traced when there is no service.
void ShowShellInfo(const std::string& text) noexcept;

}  // namespace kwo::shell
