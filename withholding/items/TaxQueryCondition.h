#pragma once
// The filter of a withholding item manager: the payee filters, and the fields of a row (income item,
// income months, tax period, payee id, income range, row id, rate). A reset presets both month bounds
// to the declaration manager's current income month and clears every other filter.
//
// No-filter values: empty texts, the no-date 0100-01-01 for QSRQ and ZZRQ, -1.0000 for SRE_Q, SRE_Z
// and SL. WYID is kept by every reset.

#include <string>

#include "framework/records/QueryCondition.h"
#include "withholding/items/TaxQueryConditionIntf.h"

namespace kwo {

class TKWO_YKYJ_TaxQueryCondition
    : public Extends<TKWO_YKYJ_TaxQueryCondition, TQueryCondition, IKWO_YKYJ_TaxQueryCondition> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_TaxQueryCondition;
    TKWO_YKYJ_TaxQueryCondition();

    KWO_YKYJ_FILTER_FIELDS(KWO_FIELD_OVERRIDE)
    void ResetTaxCondition(bool clearSDXM) override;
    void ResetCondition() override { ResetTaxCondition(true); }

  private:
    // The declaration manager's month; empty (no month filter) when it cannot be had.
    static std::string CurrentMonth();

    KWO_YKYJ_FILTER_FIELDS(KWO_FIELD_MEMBER)
};

// The SQL conditions on a row (alias t) of what the condition names of the payee id, the income months
// and the tax period: each " AND …" when set, nothing when not; `periodEndTime` follows the period's
// last day in its bound.
std::string TaxRowPeriodSQL(IKWO_YKYJ_TaxQueryCondition* condition, const std::string& periodEndTime);

}  // namespace kwo
