#pragma once
// Conversions between the texts and numbers that a field or a parameter holds. Locale-independent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwo::tessera {

// Whole text (blanks around allowed) as a number; nothing for any other text.
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "1"/"0", "true"/"false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// Up to 15 significant digits, which hides the binary noise of sums ("0.3", not "0.30000000000000004").
std::string FloatText(double value);

// Case-insensitive equality of ASCII names.
bool SameName(std::string_view a, std::string_view b);

}  // namespace kwo::tessera
