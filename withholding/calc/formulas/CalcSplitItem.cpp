#include "withholding/calc/formulas/CalcSplitItem.h"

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
    for (int i = 0; i < items->GetCount(); ++i) {
        if (Ref<IYKYJSplitItem> item = items->GetSplitItem(i))
            split.push_back(item);
    }
    if (split.empty())
        return;
    std::string main = split.front()->GetSDXM();
    for (const auto& item : split) {
        if (item->GetSDXM() < main)
            main = item->GetSDXM();
    }

    struct Share {
        Amount (IYKYJCalcItem::*whole)();
        void (IYKYJSplitItem::*set)(Amount);
        Amount sum;
    } shares[] = {
        {&IYKYJCalcItem::GetYNSSDE, &IYKYJSplitItem::SetYNSSDE, {}},
        {&IYKYJCalcItem::GetYNSE, &IYKYJSplitItem::SetYNSE, {}},
        {&IYKYJCalcItem::GetYINGKJSE, &IYKYJSplitItem::SetYINGKJSE, {}},
        {&IYKYJCalcItem::GetYBTSE, &IYKYJSplitItem::SetYBTSE, {}},
    };
    const size_t n = split.size();
    for (size_t i = 0; i < n; ++i) {
        IYKYJSplitItem* item = split[i].get();
        if (EqualsNoCase(item->GetSDXM(), main)) {
            item->SetJCFY(record->GetJCFY());
            item->SetSSKCS(record->GetSSKCS());
        }
        item->SetSL(record->GetSL());
        const bool remainder = n >= 2 && i == n - 1;
        for (Share& s : shares) {
            const Amount whole = (record->*s.whole)();
            const Amount part = remainder ? whole - s.sum : TaxShare(whole, item->GetSRE(), incomeTotal);
            (item->*s.set)(part);
            s.sum += part;
        }
    }
}

}  // namespace kwo
