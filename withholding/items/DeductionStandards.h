#pragma once
// The special additional deductions' standards over months, as the dictionary gives them month by
// month: every cap of the wage rows and of the automatic fill is summed here, so that a standard that
// changes within a year counts each month at its own amount. The insurance caps of a month are read
// here too, so that no check holds an amount of its own.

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

// The monthly cap of commercial health insurance in force in the income month `month` ("yyyyMM").
Amount HealthInsuranceCap(ITaxItemDicts* dicts, const std::string& month);

// The monthly cap of tax-deferred pension insurance in force in the income month `month`: the largest
// monthly deduction; given the month's income and monthly premiums, the smallest of that, the month's
// rate of the income (to the cent) and the premiums.
Amount PensionInsuranceCap(ITaxItemDicts* dicts, const std::string& month);
Amount PensionInsuranceCap(ITaxItemDicts* dicts, const std::string& month, Amount income,
                           Amount monthlyPremiums);

// The month text "yyyyMM" of a month of a year.
std::string MonthText(int year, int month);

}  // namespace kwo
