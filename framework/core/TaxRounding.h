#pragma once
// The arithmetic of the tax figures. Sums and differences of amounts are exact. A tax amount is
// worked out exactly from its factors and then rounded to cents, half away from zero: 0.005 becomes
// 0.01, -0.005 becomes -0.01. A division of an amount (one twelfth, one period) is rounded to
// 1/10,000, ties to the even neighbour.

#include <cstdint>

#include "framework/core/Amount.h"

namespace kwo {

// Exact intermediate products of amount units.
__extension__ typedef __int128 TaxUnits;

// The rounding rule of tax amounts: `numerator` ÷ `denominator` amount units (denominator > 0),
// rounded to cents, half away from zero. Every tax figure of the calculation ends here.
Amount RoundTaxUnits(TaxUnits numerator, TaxUnits denominator);

// An amount rounded to cents by the rule.
Amount RoundTax(Amount value);
// (taxable × ratePercent ÷ 100 − quick) × times, not below 0, rounded to cents by the rule.
Amount TaxOfRate(Amount taxable, Amount ratePercent, Amount quick = {}, int64_t times = 1);
// value × part ÷ whole rounded to cents by the rule; 0 when whole is 0.
Amount TaxShare(Amount value, Amount part, Amount whole);
// value ÷ divisor rounded to 1/10,000, ties to even; 0 for a divisor of 0.
Amount DivideEven(Amount value, int64_t divisor);

}  // namespace kwo
