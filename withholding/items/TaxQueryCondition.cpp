/*
 * Resets the withholding filter and turns its set fields into SQL. The constructor and
 * ResetCondition both go through ResetTaxCondition, and TaxRowPeriodSQL reads the result through
 * the interface, skipping each field that holds its no-filter value.
 */
#include "withholding/items/TaxQueryCondition.h"

#include "framework/module/SqlFormat.h"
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
    // The qualified call reaches the base version; a plain ResetCondition() would come back here
    // through the override and recurse without end.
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

std::string TaxRowPeriodSQL(IKWO_YKYJ_TaxQueryCondition* c, const std::string& periodEndTime) {
    std::string sql;
    if (!c->GetNSRID().empty())
        sql += FormatSQL(" AND t.NSRID=%q", {c->GetNSRID()});
    if (!c->GetSDYF_Q().empty())
        sql += FormatSQL(" AND t.SDYF>=%q", {c->GetSDYF_Q()});
    if (!c->GetSDYF_Z().empty())
        sql += FormatSQL(" AND t.SDYF<=%q", {c->GetSDYF_Z()});
    if (!c->GetQSRQ().IsNoDate())
        sql += FormatSQL(" AND t.QSRQ>=%q", {c->GetQSRQ().DateText()});
    // The suffix joins the date inside the quoted value: 2024-06-30 with " 23:59:59" gives the
    // bound 2024-06-30 23:59:59.
    if (!c->GetZZRQ().IsNoDate())
        sql += FormatSQL(" AND t.ZZRQ<=%q", {c->GetZZRQ().DateText() + periodEndTime});
    return sql;
}

}  // namespace kwo
