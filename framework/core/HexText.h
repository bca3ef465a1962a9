#pragma once
// Hexadecimal digits: the value of one, and bytes written as two digits each.

#include <string>
#include <string_view>

namespace kwo {

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class HexCase { Upper, Lower };

// Appends `byte` as two digits, the high one first.
inline void AppendHexByte(std::string& out, unsigned char byte, HexCase letters = HexCase::Upper) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

// Every byte of `bytes` as two digits.
inline std::string HexText(std::string_view bytes, HexCase letters = HexCase::Upper) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes)
        AppendHexByte(out, c, letters);
    return out;
}

}  // namespace kwo
