#pragma once
// The tax periods both query screens offer and the checks of a chosen range: the months of the year of
// last month (never before 2019-01) up to last month or, from 2019 on, the agent's income month; a
// range whose start is after its end, or that spans more than 12 months, is refused.

#include <string>
#include <vector>

#include "framework/core/DateTime.h"

namespace kwo::reportlookup {

struct QueryMonths {
    std::vector<std::string> shown;   // "yyyy年MM月"
    std::vector<std::string> values;  // "yyyyMM"
};

// `incomeMonth` is the agent's income month "yyyyMM" (empty when none).
QueryMonths BuildQueryMonths(DateTime today, const std::string& incomeMonth);

struct SpanVerdict {
    std::string message;  // empty: the range may be queried
    bool onStart = false;
    bool onEnd = false;
};

// The range of two shown months ("yyyy年MM月").
SpanVerdict CheckQuerySpan(const std::string& startShown, const std::string& endShown);

}  // namespace kwo::reportlookup
