#include "payees/manager/SpecialChars.h"

#include <array>

namespace kwo {

namespace {

// In the order the hint lists them; the ellipsis stands twice.
constexpr std::array<std::string_view, 59> kSpecialChars = {
    "\x7E",   "\x3F",   "\x21",   "\x40",   "\x23",   "\x24",   "\x25",   "\x5E",   "\x26",   "\x2A",
    "\x7F",   "\x5C",   "\x2F",   "\x3C",   "\x3E",   "\x7B",   "\x7D",   "\x2B",   "\x3D",   "\x3B",
    "\x3A",   "\x22",   "\x7C",   "\uFF5C", "\x5D",   "\x5B",   "\uFF5E", "\uFF40", "\uFF0A", "\uFE3F",
    "\uFF01", "\uFF20", "\uFF06", "\uFF03", "\uFFE5", "\uFF05", "\u2026", "\u2026", "\u2014", "\u00D7",
    "\uFF0D", "\uFF3F", "\uFF0B", "\uFF1D", "\uFF3B", "\uFF3D", "\uFF5B", "\uFF5D", "\u3010", "\u3011",
    "\uFF3C", "\uFF1A", "\uFF1B", "\u201C", "\u300A", "\u300B", "\u3002", "\uFF1F", "\uFF0F",
};

}  // namespace

bool HasSpecialChar(std::string_view text) {
    for (std::string_view c : kSpecialChars)
        if (text.find(c) != std::string_view::npos)
            return true;
    return false;
}

std::string GetSpecialCharsHint() {
    std::string hint;
    // The control character of the table cannot be shown to the user: the hint lists the printable ones.
    for (size_t i = 0; i < 11; ++i) {
        if (kSpecialChars[i] == "\x7F")
            continue;
        if (!hint.empty())
            hint += ",";
        hint.append("'").append(kSpecialChars[i]).append("'");
    }
    return hint + "等";
}

}  // namespace kwo
