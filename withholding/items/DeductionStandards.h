#pragma once
// The special additional deductions' standards over months, as the dictionary gives them month by
// month: every cap of the wage rows and of the automatic fill is summed here, so that a standard that
// changes within a year counts each month at its own amount.

#include <functional>
#include <string>

#include "framework/core/Amount.h"
#include "withholding/items/ItemDictsIntf.h"

namespace kwo {

// What a month (1 to 12) of the span allows, given the kind's standard of that month.
using MonthAllowance = std::function<Amount(int month, Amount standard)>;

// The cap of `kind` cumulated over the months `first` to `last` (1 to 12) of `year`: the sum of each
// month's standard (the dictionary's row in force that month), or of what `allow` makes of it. A
// standard the dictionary does not know (NoCeiling) makes the whole cap NoCeiling; an empty span is 0.
Amount CumulativeCap(ITaxItemDicts* dicts, const std::string& kind, int year, int first, int last,
                     const MonthAllowance& allow = {});

// The month text "yyyyMM" of a month of a year.
std::string MonthText(int year, int month);

}  // namespace kwo
