#pragma once
// Characters that a document number may not hold, and the hint the checks append to their message.

#include <string>
#include <string_view>

namespace kwo {

// True when the text holds any character of the table.
bool HasSpecialChar(std::string_view text);
// The printable ones of the first eleven characters of the table, each in single quotes, joined by
// commas, then "等".
std::string GetSpecialCharsHint();

}  // namespace kwo
