#include "stock/items/FLSDPublic.h"

#include <charconv>
#include <cmath>
#include <string>

#include "framework/module/Trace.h"

namespace kwo {

namespace {

Int128 Pow10(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr int64_t kUpOffset = 500009;    // 0.500009 in millionths
constexpr int64_t kDownOffset = 400009;  // 0.400009 in millionths
// Beyond this many decimals below the digit position a value of at most 17 significant digits is
// less than a thousandth of the position: it rounds to zero either way.
constexpr int kNegligibleScale = 20;

// The rounded count of units of the position.
Int128 RoundedUnits(int digit, Int128 numerator, int scale) {
    int e = scale + digit;  // value / 10^digit = numerator / 10^e
    if (e < 0) {
        numerator *= Pow10(-e);
        e = 0;
    }
    if (e > kNegligibleScale)
        return 0;
    const Int128 shifted = numerator * 1000000;
    const Int128 offset = (numerator >= 0 ? kUpOffset : -kDownOffset) * Pow10(e);
    return (shifted + offset) / Pow10(e + 6);  // integer division cuts toward zero
}

}  // namespace

Amount RoundAmount(int digit, Int128 numerator, int scale) {
    const Int128 units = RoundedUnits(digit, numerator, scale);
    return Amount::FromUnits(static_cast<int64_t>(units * Pow10(4 + digit)));
}

double RoundAmount(int8_t digit, double value) {
    if (!std::isfinite(value))
        return value;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return value;
    // "-d.ddddde±xx": the digits as the numerator, the exponent as the scale.
    const std::string text(buffer, end);
    const size_t ePos = text.find('e');
    Int128 numerator = 0;
    int fraction = 0;
    bool afterPoint = false;
    for (size_t i = 0; i < ePos; ++i) {
        const char c = text[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            numerator = numerator * 10 + (c - '0');
            fraction += afterPoint ? 1 : 0;
        }
    }
    if (text[0] == '-')
        numerator = -numerator;
    const int scale = fraction - std::stoi(text.substr(ePos + 1));
    const Int128 units = RoundedUnits(digit, numerator, scale);
    return static_cast<double>(static_cast<long double>(units) * std::pow(10.0L, digit));
}

int CalcDeclareStatus(int sbbz, int sbfkbz, int kkfkbz) {
    TraceFmt("SBStatus,SBBZ:%d, SBFKBZ:%d, KKFKBZ:%d", sbbz, sbfkbz, kkfkbz);
    int status = -1;
    switch (sbbz) {
        case 0:
            status = 0;
            break;
        case 1:
            status = 3;
            break;
        case 2:
            if (sbfkbz != 3)
                status = 4;
            else if (kkfkbz == 0 || kkfkbz == 2)
                status = 5;
            else if (kkfkbz == 1)
                status = 7;
            else if (kkfkbz == 3)
                status = 8;
            else if (kkfkbz == 4)
                status = 9;
            break;
        case 3:
            status = 99;
            break;
        default:
            break;
    }
    TraceFmt("SBStatus,Result:%d", status);
    return status;
}

bool IsDeclaredStatus(int status) {
    return status >= 3 && status <= 98;
}

}  // namespace kwo
