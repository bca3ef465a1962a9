#pragma once
// Line lists in texts: the lines of a list ("\n" or "\r\n" between them, empty lines left out) and a
// line ended with "\r\n".

#include <string>
#include <string_view>
#include <vector>

namespace kwo {

std::vector<std::string> NonEmptyLines(std::string_view text);

// The line with "\r\n" at its end, added when it has none.
std::string WithLineEnd(std::string line);

}  // namespace kwo
