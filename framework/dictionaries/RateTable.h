#pragma once
// A progressive rate table: bands by taxable income, each with its rate in percent and quick
// deduction. A band holds the amounts above the previous band's upper bound up to and including its
// own; the last band has no upper bound.
//
// The tables by tax amount and by after-tax income (band kinds 1 and 2) follow from the table by
// taxable income: at each upper bound the tax is bound × rate − quick deduction, and the after-tax
// income is the bound less that tax.

#include <optional>
#include <string>
#include <vector>

#include "framework/core/Amount.h"

namespace kwo {

struct RateBand {
    std::optional<Amount> upper;  // none: no upper bound
    Amount rate;                  // whole percent, as configured
    Amount quick;
};

class RateTable {
  public:
    RateTable() = default;
    // Throws std::invalid_argument when the bounds do not rise or the last band is bounded.
    explicit RateTable(std::vector<RateBand> bands);

    const std::vector<RateBand>& Bands() const { return bands_; }
    // The band of an amount measured in `kind` (1, 2 or 3); an amount not above 0 counts as 1; null for
    // an unknown kind.
    const RateBand* Find(int kind, Amount amount) const;

  private:
    std::vector<RateBand> bands_;
    std::vector<Amount> taxBounds_, afterTaxBounds_;
};

}  // namespace kwo
