#include "withholding/items/TaxQueryCondition.h"

#include "framework/module/Trace.h"
#include "withholding/items/CategoryAccess.h"

namespace kwo {

const PropList& TKWO_YKYJ_TaxQueryCondition::ClassProps() {
    using T = TKWO_YKYJ_TaxQueryCondition;
    static const PropList list = PropListBuilder<T>(TQueryCondition::ClassProps())
                                     .Field("NSRID", &T::NSRID_)
                                     .Field("SDXM", &T::SDXM_)
                                     .Field("QSRQ", &T::QSRQ_)
                                     .Field("ZZRQ", &T::ZZRQ_)
                                     .Field("SRE_Q", &T::SRE_Q_)
                                     .Field("SRE_Z", &T::SRE_Z_)
                                     .Field("SDYF_Q", &T::SDYF_Q_)
                                     .Field("SDYF_Z", &T::SDYF_Z_)
                                     .Field("WYID", &T::WYID_)
                                     .Field("SL", &T::SL_)
                                     .Build();
    return list;
}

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
