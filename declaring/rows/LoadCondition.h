#pragma once
// The filter of the loads and queries of a non-resident or a classified manager (the classified
// condition extends it).

#include "declaring/rows/LoadConditionIntf.h"
#include "declaring/rows/RowFilters.h"
#include "framework/records/QueryCondition.h"

namespace kwo {

class TKWO_FJM_TaxQueryCondition
    : public Extends<TKWO_FJM_TaxQueryCondition, TQueryCondition, IKWO_FJM_TaxQueryCondition> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_FJM_TaxQueryCondition;
    TKWO_FJM_TaxQueryCondition();

    KWO_LOAD_CONDITION_FIELDS(KWO_FIELD_OVERRIDE)
    void ResetTaxCondition(bool clearSDXM) override;
    void ResetCondition() override { ResetTaxCondition(true); }
    std::string GetOrderProp() override { return orderProp_; }
    bool GetOrderAscending() override { return orderAscending_; }
    void SetOrder(const std::string& prop, bool ascending) override {
        orderProp_ = prop;
        orderAscending_ = ascending;
    }

  private:
    KWO_LOAD_CONDITION_FIELDS(KWO_FIELD_MEMBER)
    std::string orderProp_;
    bool orderAscending_ = true;
};

}  // namespace kwo
