#pragma once
// Resident identity card numbers: the 18-character form (17 digits and a check character 0-9 or X,
// birth date in positions 7-14, sex in position 17) and the old 15-digit form (birth date yymmdd of the
// 1900s in positions 7-12, sex in position 15).

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/DateTime.h"

namespace kwo {

struct IdCardInfo {
    DateTime birthDate;
    std::string sex;  // "1" male, "2" female
};

// Empty when the number is valid; else the reason, in the messages the payee checks show.
std::string CheckIdCardNumber(std::string_view number);
// Birth date and sex of a valid number; nothing otherwise.
std::optional<IdCardInfo> ReadIdCardNumber(std::string_view number);
// The check character of the first 17 digits.
char IdCardCheckChar(std::string_view first17);
// The 18-character form of a 15-digit number (century 19 and the check character); any other text as
// it is.
std::string ConvertIdNo15To18(std::string_view number);

}  // namespace kwo
