#pragma once
// Amount rules shared by the income rows of residents and non-residents: the largest amount a row
// accepts, percentages to the cent, the message texts of range and sign checks, and the short decimal
// text of limits and rates.

#include <string>

#include "framework/core/Amount.h"

namespace kwo {

// 9999999999999.9999: the largest amount a row accepts.
inline constexpr Amount kMaxItemAmount = Amount::FromUnits(99'999'999'999'999'999);

// `percent` % of the amount, rounded once to the cent (halves away from zero).
Amount PercentOf(Amount value, int percent);
// The amount times `rate` (a fraction), rounded once to `digits` decimals (0..4, halves away from zero).
Amount RateOf(Amount value, Amount rate, int digits = 2);
// Without trailing zeros: 12000.00 gives "12000", 2.50 gives "2.5", -0.10 gives "-0.1".
std::string ShortestText(Amount value);

// "项目[<label>]数据超过了最大范围，请检查！"
std::string RangeMessage(const std::string& label);
// "项目[<label>]不能小于零！"
std::string NegativeMessage(const std::string& label);
// "数据项[<label>]不可填写。"
std::string NotFillableMessage(const std::string& label);

}  // namespace kwo
