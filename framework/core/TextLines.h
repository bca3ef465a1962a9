#pragma once
// The lines of a list text: "\n" or "\r\n" between them, empty lines left out.

#include <string>
#include <string_view>
#include <vector>

namespace kwo {

std::vector<std::string> NonEmptyLines(std::string_view text);

}  // namespace kwo
