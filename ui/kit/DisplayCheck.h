#pragma once
// Whether the programs can show windows at all, asked before the first window is made: a Qt
// application without a display ends the program instead of saying why.

#include <cstdlib>

namespace kwo::ui {

// True when an X or Wayland display or a Qt platform is named in the environment.
inline bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

}  // namespace kwo::ui
