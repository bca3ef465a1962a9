#pragma once
// The payee list's condition: the common payee filter plus the query flag and the four no-income and
// no-tax flags (0 = not ticked).

#include "framework/module/RecordFields.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// The payee list's own filters (framework/module/RecordFields.h), in the order of their properties.
#define KWO_NSR_QUERY_FIELDS(X) X(QueryFlag, INT) X(BYWSR, INT) X(BYWSK, INT) X(SYWSR, INT) X(SYWSK, INT)

class TNsrQueryCondition : public Extends<TNsrQueryCondition, TQueryCondition, INsrQueryCondition> {
    KWO_PUBLISHED()
  public:
    using Self = TNsrQueryCondition;
    TNsrQueryCondition() { TNsrQueryCondition::ResetCondition(); }

    void ResetCondition() override;
    KWO_NSR_QUERY_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_NSR_QUERY_FIELDS(KWO_FIELD_MEMBER)
};

class TNsrPageInfo : public Extends<TNsrPageInfo, TPageInfo, INsrPageInfo> {
  public:
    Ref<INsrItems> GetAllItems() override { return Query<INsrItems>(GetItems()); }
};

}  // namespace kwo
