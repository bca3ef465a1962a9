#pragma once
// The texts the non-resident module's items, managers and screens show alike, written once here
// (docs/Texts.md); what every income family shows is the declaring kit's.

#include <string>

namespace kwo {

// The income captions of the kinds whose income is not the month's wages.
inline constexpr const char* kSeveranceIncomeCaption = "一次性补偿收入";
inline constexpr const char* kMonthsBonusCaption = "当月取得数月奖金额";
inline constexpr const char* kEquityIncentiveCaption = "本月股权激励收入";
// The bonus kind's manager cannot be had.
inline constexpr const char* kBonusManagerUnavailableText = "创建全年一次性奖金管理接口失败！";
// A row's rate that its item does not allow (the item's name, the rates it allows).
inline std::string AllowedRatesText(const std::string& item, const std::string& rates) {
    return "[" + item + "]税率只能为" + rates;
}

}  // namespace kwo
