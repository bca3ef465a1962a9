#include "nonresident/managers/TaxQueryCondition.h"

#include "nonresident/items/FJMPublic.h"

namespace kwo {

const PropList& TKWO_FJM_TaxQueryCondition::ClassProps() {
    using T = TKWO_FJM_TaxQueryCondition;
    static const PropList list = PropListBuilder<T>(TQueryCondition::ClassProps())
                                     .Field("NSRID", &T::NSRID_)
                                     .Field("SDXM", &T::SDXM_)
                                     .Field("QSRQ", &T::QSRQ_)
                                     .Field("ZZRQ", &T::ZZRQ_)
                                     .Field("SE_Q", &T::SE_Q_)
                                     .Field("SE_Z", &T::SE_Z_)
                                     .Field("SRE_Q", &T::SRE_Q_)
                                     .Field("SRE_Z", &T::SRE_Z_)
                                     .Field("SDYF_Q", &T::SDYF_Q_)
                                     .Field("SDYF_Z", &T::SDYF_Z_)
                                     .Build();
    return list;
}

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
