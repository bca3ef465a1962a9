#pragma once
// The search over rows in memory: each text filter of the condition matches the row's text ignoring
// letter case, exactly with PreciseQuery and anywhere in it otherwise; the payee filters test the row's
// payee (a row without one has no flag set); the row filters test its values.

#include "withholding/items/TaxItemIntf.h"
#include "withholding/items/TaxQueryCondition.h"

namespace kwo {

class IBaseFuncs;

class RowQuery {
  public:
    RowQuery(IKWO_YKYJ_TaxQueryCondition* condition, IBaseFuncs* funcs);
    bool Matches(IKWO_YKYJ_TaxItem* row) const;

  private:
    bool TextMatches(const std::string& value, const std::string& wanted) const;

    IKWO_YKYJ_TaxQueryCondition* c_;
    IBaseFuncs* funcs_;
    DateTime today_;
};

}  // namespace kwo
