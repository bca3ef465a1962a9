#include "withholding/screens/GridValueObjects.h"

#include <exception>

#include "framework/module/Trace.h"
#include "withholding/items/TaxItemHZXM.h"

namespace kwo::ykyjscreens {

TTaxItemValueObject::TTaxItemValueObject(IKWO_YKYJ_TaxItemManagerEx* manager,
                                         IKWO_YKYJ_TaxItemManagerEx* summary)
    : manager_(manager), summary_(summary) {}

bool IsSummaryRow(IInterface* row) {
    return row && static_cast<bool>(Query<IKWO_YKYJ_TaxItemHZXM>(row));
}

PropValue TTaxItemValueObject::GetPropValue(IInterface* instance, const std::string& propName) {
    try {
        Ref<IKWO_YKYJ_TaxItem> item = Query<IKWO_YKYJ_TaxItem>(instance);
        if (!item || propName.empty())
            return {};
        const bool summaryRow = IsSummaryRow(instance);
        if (summaryRow && propName == "XM")
            return std::string("汇总申报");
        if (!item->PropExists(propName))
            return std::string("--");
        IKWO_YKYJ_TaxItemManagerEx* manager = summaryRow && summary_ ? summary_.get() : manager_.get();
        return manager ? manager->GetTextByPropName(item.get(), propName) : item->GetPropTextByName(propName);
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxItemValueObject.GetValue]") + e.what());
        return {};
    }
}

}  // namespace kwo::ykyjscreens
