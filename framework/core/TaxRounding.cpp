#include "framework/core/TaxRounding.h"

namespace kwo {

namespace {

constexpr int64_t kCent = Amount::kScale / 100;  // units of one cent

TaxUnits Abs(TaxUnits v) {
    return v < 0 ? -v : v;
}

}  // namespace

Amount RoundTaxUnits(TaxUnits numerator, TaxUnits denominator) {
    const TaxUnits den = denominator * kCent;
    TaxUnits cents = numerator / den;
    if (Abs(numerator % den) * 2 >= den)
        cents += numerator < 0 ? -1 : 1;
    return Amount::FromUnits(static_cast<int64_t>(cents * kCent));
}

Amount RoundTax(Amount value) {
    return RoundTaxUnits(value.Units(), 1);
}

Amount TaxOfRate(Amount taxable, Amount ratePercent, Amount quick, int64_t times) {
    // taxable × rate ÷ 100 in units is taxable.u × rate.u ÷ (100 × scale).
    constexpr TaxUnits kDen = TaxUnits(100) * Amount::kScale;
    TaxUnits exact =
        (TaxUnits(taxable.Units()) * ratePercent.Units() - TaxUnits(quick.Units()) * kDen) * times;
    if (exact < 0)
        exact = 0;
    return RoundTaxUnits(exact, kDen);
}

Amount TaxShare(Amount value, Amount part, Amount whole) {
    if (whole.IsZero())
        return {};
    TaxUnits num = TaxUnits(value.Units()) * part.Units();
    TaxUnits den = whole.Units();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return RoundTaxUnits(num, den);
}

Amount DivideEven(Amount value, int64_t divisor) {
    if (divisor == 0)
        return {};
    int64_t num = value.Units();
    int64_t den = divisor;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    int64_t q = num / den;
    const int64_t r = num % den;
    const int64_t twice = (r < 0 ? -r : r) * 2;
    if (twice > den || (twice == den && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return Amount::FromUnits(q);
}

}  // namespace kwo
