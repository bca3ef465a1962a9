#pragma once
// Whether the annual one-off bonus of a month is taxed on its own: while the formula data give the
// bonus (0103) a row for the month; a later extension of the policy is a change of that row's end. The
// law allows it once a calendar year per payee: the agent's first bonus of the year is taxed apart, a
// further one is wages of its month.

#include <string>

#include "framework/core/Amount.h"

namespace kwo {

// True also when the formula data cannot be reached (no tax is computed then anyway).
bool BonusTaxedApart(const std::string& month);
// Why a bonus of `month` ("yyyyMM") is refused when it is not taxed on its own.
std::string BonusNotApartReason(const std::string& month);
// Why a further bonus of `month` is refused: the payee's bonus of `firstMonth` in the same year, of
// `firstIncome`, was taxed apart; `caption` is the bonus item's ("全年一次性奖金收入").
std::string SecondBonusReason(const std::string& month, const std::string& firstMonth, Amount firstIncome,
                              const std::string& caption);

}  // namespace kwo
