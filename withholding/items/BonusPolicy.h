#pragma once
// Whether the annual one-off bonus of a month is taxed on its own: while the formula data give the
// bonus (0103) a row for the month; a later extension of the policy is a change of that row's end.

#include <string>

namespace kwo {

// True also when the formula data cannot be reached (no tax is computed then anyway).
bool BonusTaxedApart(const std::string& month);
// Why a bonus of `month` ("yyyyMM") is refused when it is not taxed on its own.
std::string BonusNotApartReason(const std::string& month);

}  // namespace kwo
