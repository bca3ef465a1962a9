#pragma once
// Versions of the amount rules ("V3.1.009"): one leading "V" or "v" is no part of the version, and the
// dotted fields compare by their numbers ("3.1.10" above "3.1.9"); a field that is no number compares as
// text, and a missing field counts as 0.

#include <string>

namespace kwo {

std::string StripVersionPrefix(const std::string& version);
// Below, equal to or above 0.
int CompareVersionText(const std::string& a, const std::string& b);

}  // namespace kwo
