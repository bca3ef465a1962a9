#include "declaring/rows/LoadCondition.h"

#include "declaring/rows/BusinessMonths.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_FJM_TaxQueryCondition, TQueryCondition, KWO_LOAD_CONDITION_FIELDS)

TKWO_FJM_TaxQueryCondition::TKWO_FJM_TaxQueryCondition() {
    ResetTaxCondition(true);
}

void TKWO_FJM_TaxQueryCondition::ResetTaxCondition(bool clearSDXM) {
    TQueryCondition::ResetCondition();
    if (clearSDXM)
        SDXM_.clear();
    NSRID_.clear();
    QSRQ_ = ZZRQ_ = DateTime::NoDate();
    SE_Q_ = SE_Z_ = SRE_Q_ = SRE_Z_ = kNoAmountFilter;
    FJMPublic().GetSDYF(SDYF_Q_);
    SDYF_Z_ = SDYF_Q_;
    orderProp_.clear();
    orderAscending_ = true;
}

}  // namespace kwo
