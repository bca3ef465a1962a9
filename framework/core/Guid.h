#pragma once
// Interface and class identifiers: 128-bit values with the braced upper-case text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" under which services are registered and found.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/core/HexText.h"

namespace kwo {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    // Parses "{8-4-4-4-12}" (braces optional, either case). Throws std::invalid_argument at run time
    // and fails compilation when used on a malformed literal in a constant expression.
    static constexpr Guid Parse(std::string_view text) {
        if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
            text = text.substr(1, 36);
        }
        if (text.size() != 36) {
            throw std::invalid_argument("malformed GUID text");
        }
        Guid g;
        size_t out = 0;
        for (size_t i = 0; i < text.size();) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                if (text[i] != '-') {
                    throw std::invalid_argument("malformed GUID text");
                }
                ++i;
                continue;
            }
            g.bytes[out++] = static_cast<uint8_t>(Digit(text[i]) * 16 + Digit(text[i + 1]));
            i += 2;
        }
        return g;
    }

    static std::optional<Guid> TryParse(std::string_view text) noexcept;

    // A fresh random identifier.
    static Guid New();

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    std::string ToString() const;

    bool IsNull() const { return *this == Guid{}; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

  private:
    static constexpr int Digit(char c) {
        const int value = HexDigitValue(c);
        if (value < 0)
            throw std::invalid_argument("malformed GUID text");
        return value;
    }
};

}  // namespace kwo
