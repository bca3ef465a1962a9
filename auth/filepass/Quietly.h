#pragma once
// A service of the frame asked for quietly: a failure to reach it reads as none (an empty value), so that
// a process without the platform bridge still routes passwords and still opens the dialogs.

#include <exception>

namespace kwo::auth {

template <class F>
auto Quietly(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace kwo::auth
