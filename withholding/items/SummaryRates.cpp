#include "withholding/items/SummaryRates.h"

#include <algorithm>

#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

struct RateGroup {
    std::vector<std::string> codes;
    // The rate table of the group; empty: the item's own rate without a quick deduction.
    const char* table;
};

const std::vector<RateGroup>& RateGroups() {
    static const std::vector<RateGroup> groups = {
        {{"0101", "0108", "0109", "0111", "0402", "0403"}, "YEAR"},
        {{"0103", "0110"}, "MONTH"},
        {{"0401", "0499"}, "LWBC"},
        {{"0501", "0601"}, ""},
    };
    return groups;
}

}  // namespace

SummaryRates SummaryRatesOf(const std::string& sdxm, const std::string& month) {
    SummaryRates rates;
    for (const RateGroup& group : RateGroups()) {
        if (std::find(group.codes.begin(), group.codes.end(), sdxm) == group.codes.end())
            continue;
        rates.known = true;
        Ref<ITaxItemDicts> formulas = GetItemDicts();
        if (*group.table) {
            rates.bands = formulas->GetTableRates(group.table, month);
        } else {
            rates.noQuickDeduction = true;
            rates.bands = {{formulas->GetItemSL(sdxm, month) * 100, Amount()}};
        }
        break;
    }
    return rates;
}

}  // namespace kwo
