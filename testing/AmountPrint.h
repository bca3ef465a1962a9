#pragma once
// Amounts in test failures as their four-decimal text.

#include <ostream>

#include "framework/core/Amount.h"

namespace kwo {

inline void PrintTo(Amount value, std::ostream* out) {
    *out << value.Format(4);
}

}  // namespace kwo
