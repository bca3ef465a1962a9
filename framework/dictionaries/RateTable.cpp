/*
 * Validates a progressive rate table once, at construction, and derives from it the bounds that
 * let one lookup serve amounts measured as tax, after-tax income or taxable income.
 */
#include "framework/dictionaries/RateTable.h"

#include <stdexcept>

namespace kwo {

RateTable::RateTable(std::vector<RateBand> bands) : bands_(std::move(bands)) {
    if (bands_.empty() || bands_.back().upper)
        throw std::invalid_argument("the last band must have no upper bound");
    Amount previous;
    for (size_t i = 0; i + 1 < bands_.size(); ++i) {
        if (!bands_[i].upper || *bands_[i].upper <= previous)
            throw std::invalid_argument("the upper bounds must rise");
        previous = *bands_[i].upper;
        // A bound of 3000 at rate 3 with quick deduction 0 gives a tax bound of 90 and an
        // after-tax bound of 2910.
        Amount tax = (previous * bands_[i].rate) / Amount::FromYuan(100) - bands_[i].quick;
        taxBounds_.push_back(tax);
        afterTaxBounds_.push_back(previous - tax);
    }
}

const RateBand* RateTable::Find(int kind, Amount amount) const {
    if (kind < 1 || kind > 3 || bands_.empty())
        return nullptr;
    if (amount <= Amount())
        amount = Amount::FromYuan(1);
    // The last band is skipped because it has no bound to compare; it takes whatever is left.
    for (size_t i = 0; i + 1 < bands_.size(); ++i) {
        Amount bound = kind == 3 ? *bands_[i].upper : kind == 1 ? taxBounds_[i] : afterTaxBounds_[i];
        if (amount <= bound)
            return &bands_[i];
    }
    return &bands_.back();
}

}  // namespace kwo
