#include "withholding/items/TaxQueryCondition.h"

#include "framework/module/Trace.h"
#include "withholding/items/CategoryAccess.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_TaxQueryCondition, TQueryCondition, KWO_YKYJ_FILTER_FIELDS)

TKWO_YKYJ_TaxQueryCondition::TKWO_YKYJ_TaxQueryCondition() {
    ResetTaxCondition(true);
}

std::string TKWO_YKYJ_TaxQueryCondition::CurrentMonth() {
    try {
        if (Ref<IYKYJDeclareManager> declare = GetKWO_YKYJ_CategoryManager()->GetDeclareManager())
            return declare->GetSDYF();
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_YKYJ_TaxQueryCondition.ResetTaxCondition]") + e.what());
    }
    return {};
}

void TKWO_YKYJ_TaxQueryCondition::ResetTaxCondition(bool clearSDXM) {
    TQueryCondition::ResetCondition();
    if (clearSDXM)
        SDXM_.clear();
    QSRQ_ = DateTime::NoDate();
    ZZRQ_ = DateTime::NoDate();
    NSRID_.clear();
    SDYF_Q_ = CurrentMonth();
    SDYF_Z_ = CurrentMonth();
    SRE_Q_ = SRE_Z_ = SL_ = kNoAmountFilter;
}

}  // namespace kwo
