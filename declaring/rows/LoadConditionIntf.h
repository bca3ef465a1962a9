#pragma once
// The filter of a load as the non-resident and the classified families share it, each under its own
// identity (the classified condition extends this one).

#include <string>

#include "declaring/rows/RowFilters.h"
#include "framework/module/RecordFields.h"
#include "framework/records/QueryCondition.h"

// The filter fields of a load, in the order of their properties.
#define KWO_LOAD_CONDITION_FIELDS(X) \
    KWO_ROW_FILTER_HEAD(X) X(SE_Q, MONEY) X(SE_Z, MONEY) KWO_ROW_FILTER_TAIL(X)

namespace kwo {

// The filter of a load: the payee filters, and a row's payee, income item, period, months and amount
// bounds. No-filter values: empty texts, the no-date 0100-01-01, -1.0000 for the amounts. The amount
// bounds filter rows in memory only.
class IKWO_FJM_TaxQueryCondition : public virtual IQueryCondition {
  public:
    KWO_INTERFACE("{DF20205C-3EF5-4E6A-BE42-7BCBE40678A0}");
    using Base = IQueryCondition;

    KWO_LOAD_CONDITION_FIELDS(KWO_FIELD_ABSTRACT)
    // Every filter to no filter, both months to the current income month, the stored order; SDXM only
    // when asked.
    virtual void ResetTaxCondition(bool clearSDXM) = 0;
    // The order of a load over every row it finds: a row property of the kind's layout, ascending or
    // descending; rows of equal value keep the stored order. Empty: the stored order.
    virtual std::string GetOrderProp() = 0;
    virtual bool GetOrderAscending() = 0;
    virtual void SetOrder(const std::string& prop, bool ascending) = 0;
};

}  // namespace kwo
