#pragma once
// The tax figures of the business-income declarations, worked out exactly from their factors and
// rounded to cents by the rounding rule of the tax figures (framework/core/TaxRounding.h).
// Rates are fractions (0.2), distribution ratios per cent (50).

#include "framework/core/Amount.h"
#include "framework/core/TaxRounding.h"

namespace kwo {

// base × percent ÷ 100 − less, rounded to cents.
inline Amount ShareLess(Amount base, Amount percent, Amount less = {}) {
    constexpr TaxUnits kDen = TaxUnits(100) * Amount::kScale;
    return RoundTaxUnits(TaxUnits(base.Units()) * percent.Units() - TaxUnits(less.Units()) * kDen, kDen);
}

// base × rate − quick, rounded to cents.
inline Amount RateLess(Amount base, Amount rate, Amount quick = {}) {
    return RoundTaxUnits(TaxUnits(base.Units()) * rate.Units() - TaxUnits(quick.Units()) * Amount::kScale,
                         Amount::kScale);
}

// base × rate × percent ÷ 100 − less, rounded to cents.
inline Amount RateShareLess(Amount base, Amount rate, Amount percent, Amount less = {}) {
    const TaxUnits den = TaxUnits(100) * Amount::kScale * Amount::kScale;
    return RoundTaxUnits(
        TaxUnits(base.Units()) * rate.Units() * percent.Units() - TaxUnits(less.Units()) * den, den);
}

}  // namespace kwo
