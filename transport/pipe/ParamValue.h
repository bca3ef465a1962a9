#pragma once
// The key=value texts of worker command lines: pairs separated by ";", "=" written "&eq%" and ";"
// written "&lim%" inside a value.

#include <string>
#include <string_view>

namespace kwo::pipe {

// The value of the first pair whose key matches without regard to case and whose value is not
// empty, unescaped; empty when none.
std::string ParamValue(std::string_view text, std::string_view key);

}  // namespace kwo::pipe
