#pragma once
// The rates and quick deductions of summary rows: which rate table each group of income items is taxed
// by, with the bands read from the formula dictionary, so that the rows and the rate lists hold no
// figure of their own.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/Amount.h"

namespace kwo {

struct SummaryRates {
    // Rate in whole percent and quick deduction in yuan, from the lowest band.
    std::vector<std::pair<Amount, Amount>> bands;
    // The item's group takes no quick deduction whatever its rate.
    bool noQuickDeduction = false;
    // The item belongs to a group (otherwise the lists are empty and a row's quick deduction is kept).
    bool known = false;
};

// The rates of a summary row of income item `sdxm` in the income month `month` ("yyyyMM"; the current
// one when empty): wages, compensation, equity incentives, early retirement and commissions by the
// annual table; the annual bonus and annuities by the monthly table; general and other labour
// remuneration by the labour table; author's remuneration and royalties at the item's own rate.
SummaryRates SummaryRatesOf(const std::string& sdxm, const std::string& month);

}  // namespace kwo
