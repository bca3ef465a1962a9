#pragma once
// The residents' basic deduction, the insurance caps and the expense standards of a payment of the composite
// parameters, and the rate tables of the formulas, as the law gives them, for the tests whose rows read a
// fixed dictionary table instead of the dictionary files.

#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/core/Amount.h"
#include "withholding/items/ItemDicts.h"

namespace kwo_test {

inline void SetLawStandards(kwo::TItemDictsTable* dicts) {
    dicts->SetYZSFYKCS(kwo::Amount::FromYuan(5000));
    dicts->SetYZSFYKCSFrom("", kwo::Amount::FromYuan(5000));
    dicts->SetZHCSFrom("SYJKBXSX", "201707", kwo::Amount::FromYuan(200));
    dicts->SetZHCSFrom("SYYLBXSX", "201805", kwo::Amount::FromYuan(1000));
    dicts->SetZHCSFrom("SYYLBXBL", "201805", *kwo::Amount::Parse("0.06"));
    dicts->SetZHCSFrom("DEJCFY", "", kwo::Amount::FromYuan(800));
    dicts->SetZHCSFrom("DEJCFYSX", "", kwo::Amount::FromYuan(4000));
    dicts->SetZHCSFrom("DLJCFYBL", "", *kwo::Amount::Parse("0.2"));
    dicts->SetZHCSFrom("ZYCBBL", "", *kwo::Amount::Parse("0.25"));
    dicts->SetZHCSFrom("GCSDMSBL", "", *kwo::Amount::Parse("0.3"));
    dicts->SetZHCSFrom("JCBCMSBS", "", kwo::Amount::FromYuan(3));
    auto bands = [](std::initializer_list<std::pair<int64_t, int64_t>> percentAndQuick) {
        std::vector<std::pair<kwo::Amount, kwo::Amount>> list;
        for (auto [rate, quick] : percentAndQuick)
            list.emplace_back(kwo::Amount::FromYuan(rate), kwo::Amount::FromYuan(quick));
        return list;
    };
    dicts->SetTableRates(
        "YEAR",
        bands({{3, 0}, {10, 2520}, {20, 16920}, {25, 31920}, {30, 52920}, {35, 85920}, {45, 181920}}));
    dicts->SetTableRates(
        "MONTH", bands({{3, 0}, {10, 210}, {20, 1410}, {25, 2660}, {30, 4410}, {35, 7160}, {45, 15160}}));
    dicts->SetTableRates("LWBC", bands({{20, 0}, {30, 2000}, {40, 7000}}));
    for (const char* item : {"0501", "0601"})
        dicts->SetItemSL(item, *kwo::Amount::Parse("0.2"));
}

}  // namespace kwo_test
