#pragma once
// Money: a fixed-point value with four decimals held in a 64-bit integer. No double is used for money;
// rounding is half away from zero, the rule of the tax tables and the printed forms.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwo {

class Amount {
  public:
    static constexpr int64_t kScale = 10000;

    constexpr Amount() = default;
    static constexpr Amount FromUnits(int64_t units) { return Amount(units); }
    static constexpr Amount FromYuan(int64_t yuan) { return Amount(yuan * kScale); }
    // Nearest amount of four decimals (half away from zero); used where a number arrives as a float.
    static Amount FromDouble(double value);

    // Reads "1234.5", "-0.01", "1,234.56", "￥12.30", with blanks around; more than four decimals are
    // rounded. An empty text reads as nothing; so does any other text.
    static std::optional<Amount> Parse(std::string_view text);

    constexpr int64_t Units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }
    constexpr bool IsZero() const { return units_ == 0; }

    // Rounded to `digits` decimals (0..4; larger values leave it unchanged), half away from zero.
    Amount Round(int digits = 2) const;
    // Cut to `digits` decimals toward zero.
    Amount Truncate(int digits = 2) const;

    // Fixed decimals, '.' as the separator, no grouping, whatever the locale ("#0.00" for 2).
    std::string Format(int decimals = 2) const;

    constexpr Amount operator-() const { return Amount(-units_); }
    constexpr Amount operator+(Amount o) const { return Amount(units_ + o.units_); }
    constexpr Amount operator-(Amount o) const { return Amount(units_ - o.units_); }
    constexpr Amount& operator+=(Amount o) {
        units_ += o.units_;
        return *this;
    }
    constexpr Amount& operator-=(Amount o) {
        units_ -= o.units_;
        return *this;
    }
    constexpr Amount operator*(int64_t n) const { return Amount(units_ * n); }
    // Product of two amounts (an amount times a rate), rounded to four decimals.
    Amount operator*(Amount o) const;
    // Quotient rounded to four decimals; division by zero gives zero.
    Amount operator/(Amount o) const;
    Amount operator/(int64_t n) const;

    friend constexpr auto operator<=>(Amount, Amount) = default;
    friend constexpr bool operator==(Amount, Amount) = default;

    static Amount Max(Amount a, Amount b) { return a < b ? b : a; }
    static Amount Min(Amount a, Amount b) { return a < b ? a : b; }

  private:
    constexpr explicit Amount(int64_t u) : units_(u) {}
    int64_t units_ = 0;
};

}  // namespace kwo
