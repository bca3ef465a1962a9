#include "withholding/calc/formulas/CalcSplitItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/TaxRounding.h"
#include "framework/core/TextCodec.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TYKYJSplitItem, TYKYJCalcBase, KWO_YKYJ_SPLIT_FIELDS, KWO_FIELD_PROPERTY)

Ref<IYKYJSplitItem> TYKYJSplitItems::FindBySDXM(const std::string& sdxm) {
    for (int i = 0; i < GetCount(); ++i) {
        Ref<IYKYJSplitItem> item = GetSplitItem(i);
        if (item && EqualsNoCase(item->GetSDXM(), sdxm))
            return item;
    }
    return {};
}

void SpreadSplitResults(IYKYJCalcItem* record, IYKYJSplitItems* items, Amount incomeTotal) {
    if (!record || !items)
        return;
    std::vector<Ref<IYKYJSplitItem>> split;
    std::vector<std::string> codes;
    for (int i = 0; i < items->GetCount(); ++i) {
        if (Ref<IYKYJSplitItem> item = items->GetSplitItem(i)) {
            codes.push_back(item->GetSDXM());
            split.push_back(std::move(item));
        }
    }
    if (split.empty())
        return;
    const std::string& main = *std::min_element(codes.begin(), codes.end());

    struct Share {
        Amount whole;
        void (IYKYJSplitItem::*set)(Amount);
        Amount sum;
    } shares[] = {
        {record->GetYNSSDE(), &IYKYJSplitItem::SetYNSSDE, {}},
        {record->GetYNSE(), &IYKYJSplitItem::SetYNSE, {}},
        {record->GetYINGKJSE(), &IYKYJSplitItem::SetYINGKJSE, {}},
        {record->GetYBTSE(), &IYKYJSplitItem::SetYBTSE, {}},
    };
    const Amount sl = record->GetSL();
    const size_t n = split.size();
    for (size_t i = 0; i < n; ++i) {
        IYKYJSplitItem* item = split[i].get();
        if (EqualsNoCase(codes[i], main)) {
            item->SetJCFY(record->GetJCFY());
            item->SetSSKCS(record->GetSSKCS());
        }
        item->SetSL(sl);
        const bool remainder = n >= 2 && i == n - 1;
        const Amount income = remainder ? Amount() : item->GetSRE();
        for (Share& s : shares) {
            const Amount part = remainder ? s.whole - s.sum : TaxShare(s.whole, income, incomeTotal);
            (item->*s.set)(part);
            s.sum += part;
        }
    }
}

}  // namespace kwo
