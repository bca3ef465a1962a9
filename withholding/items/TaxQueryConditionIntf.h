#pragma once
// The filter of a withholding item manager as its callers see it: the payee filters, and the fields of a
// row (income item, income months, tax period, payee id, income range, row id, rate). TaxQueryCondition.h
// keeps the class.
//
// No-filter values: empty texts, the no-date 0100-01-01 for QSRQ and ZZRQ, -1.0000 for SRE_Q, SRE_Z
// and SL.

#include "declaring/rows/RowFilters.h"
#include "framework/module/RecordFields.h"
#include "framework/records/QueryCondition.h"

#define KWO_YKYJ_FILTER_FIELDS(X) KWO_ROW_FILTER_HEAD(X) KWO_ROW_FILTER_TAIL(X) X(WYID, TEXT) X(SL, MONEY)

namespace kwo {

class IKWO_YKYJ_TaxQueryCondition : public virtual IQueryCondition {
  public:
    KWO_INTERFACE("{E0F67CFE-17DC-4467-8A0A-C91CA57AAB78}");
    using Base = IQueryCondition;

    KWO_YKYJ_FILTER_FIELDS(KWO_FIELD_ABSTRACT)
    // The payee filters and the row filters to no filter; SDXM too when asked.
    virtual void ResetTaxCondition(bool clearSDXM) = 0;
};

}  // namespace kwo
