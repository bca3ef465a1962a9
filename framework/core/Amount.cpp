#include "framework/core/Amount.h"

#include <cmath>
#include <cstdlib>

namespace kwo {

namespace {

__extension__ typedef __int128 Int128;

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// a / b rounded half away from zero, b > 0.
Int128 DivRound(Int128 a, Int128 b) {
    Int128 q = a / b;
    Int128 r = a % b;
    if (r < 0)
        r = -r;
    if (r * 2 >= b)
        q += (a < 0) ? -1 : 1;
    return q;
}

}  // namespace

Amount Amount::FromDouble(double value) {
    return Amount(static_cast<int64_t>(std::llround(value * kScale)));
}

std::optional<Amount> Amount::Parse(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    // Drop blanks, grouping commas and the yuan sign (full-width "￥" and half-width "¥").
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xEF\xBF\xA5") == 0) {
            i += 2;
            continue;
        }
        if (text.compare(i, 2, "\xC2\xA5") == 0) {
            i += 1;
            continue;
        }
        char c = text[i];
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n')
            continue;
        digits += c;
    }
    if (digits.empty())
        return std::nullopt;
    size_t pos = 0;
    bool negative = false;
    if (digits[0] == '-' || digits[0] == '+') {
        negative = digits[0] == '-';
        pos = 1;
    }
    Int128 whole = 0;
    int intDigits = 0;
    while (pos < digits.size() && digits[pos] >= '0' && digits[pos] <= '9') {
        whole = whole * 10 + (digits[pos] - '0');
        if (++intDigits > 14)
            return std::nullopt;  // beyond what an amount holds
        ++pos;
    }
    Int128 frac = 0;
    int fracDigits = 0;
    int roundDigit = -1;
    if (pos < digits.size() && digits[pos] == '.') {
        ++pos;
        while (pos < digits.size() && digits[pos] >= '0' && digits[pos] <= '9') {
            if (fracDigits < 4) {
                frac = frac * 10 + (digits[pos] - '0');
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = digits[pos] - '0';
            }
            ++pos;
        }
        if (intDigits == 0 && fracDigits == 0)
            return std::nullopt;
    } else if (intDigits == 0) {
        return std::nullopt;
    }
    if (pos != digits.size())
        return std::nullopt;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    Int128 units = whole * kScale + frac;
    if (roundDigit >= 5)
        units += 1;
    return Amount(static_cast<int64_t>(negative ? -units : units));
}

Amount Amount::Round(int digits) const {
    if (digits >= 4)
        return *this;
    if (digits < 0)
        digits = 0;
    int64_t step = kPow10[4 - digits];
    // Stored amounts mostly have no more digits than asked for: no 128-bit division for them.
    if (units_ % step == 0)
        return *this;
    return Amount(static_cast<int64_t>(DivRound(units_, step) * step));
}

Amount Amount::Truncate(int digits) const {
    if (digits >= 4)
        return *this;
    if (digits < 0)
        digits = 0;
    int64_t step = kPow10[4 - digits];
    return Amount(units_ / step * step);
}

std::string Amount::Format(int decimals) const {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    int64_t rounded = Round(decimals).units_;
    uint64_t mag = rounded < 0 ? static_cast<uint64_t>(-(rounded + 1)) + 1 : static_cast<uint64_t>(rounded);
    std::string out = rounded < 0 ? "-" : "";
    out += std::to_string(mag / kScale);
    if (decimals > 0) {
        std::string frac = std::to_string(mag % kScale + kScale).substr(1);  // four digits
        out += '.';
        out += frac.substr(0, static_cast<size_t>(decimals));
    }
    return out;
}

Amount Amount::operator*(Amount o) const {
    return Amount(static_cast<int64_t>(DivRound(static_cast<Int128>(units_) * o.units_, kScale)));
}

Amount Amount::operator/(Amount o) const {
    if (o.units_ == 0)
        return Amount();
    Int128 num = static_cast<Int128>(units_) * kScale;
    Int128 den = o.units_;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Amount(static_cast<int64_t>(DivRound(num, den)));
}

Amount Amount::operator/(int64_t n) const {
    if (n == 0)
        return Amount();
    Int128 num = units_;
    Int128 den = n;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Amount(static_cast<int64_t>(DivRound(num, den)));
}

}  // namespace kwo
