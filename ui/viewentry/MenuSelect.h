#pragma once
// Has the frame open the function of a menu key, for every view module and the shell alike: the
// platform bridge's menu selection, or the frame library's when no bridge runs.

#include <string>

namespace kwo::ui {

// The parameter text comes back as the frame left it. False when the frame did not open it
// ("ExecuteMsg" says why).
bool SelectMenu(const std::string& key, std::string& params) noexcept;

}  // namespace kwo::ui
