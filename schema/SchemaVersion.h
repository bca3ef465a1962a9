#pragma once
// Version texts of the schema ("1.9", "V2.0.1") and their order.

#include <string>
#include <string_view>

namespace kwo {

// A text with a "V" or "v" anywhere loses its first character ("V2.0.1" -> "2.0.1").
std::string StripVersion(std::string_view version);

// Compares dotted versions part by part, numeric parts as numbers ("1.9" < "1.10"); a missing part
// counts as 0 ("2.0" == "2.0.0"). Parts that are not all digits compare as text. <0, 0 or >0.
int CompareVersions(std::string_view a, std::string_view b);

// Whether a step's (stripped) version is newer than the database's; an empty step version never is.
bool IsNewerVersion(std::string_view stepVersion, std::string_view dbVersion);

}  // namespace kwo
