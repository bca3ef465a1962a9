#pragma once
// One earlier-period record, published with the columns of KWO_YKYJ_WYLJB in their order (agent,
// month and payee id from the calculation records' base).

#include <string>

#include "withholding/calc/formulas/CalcPublicImpl.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"

namespace kwo {

class TYKYJPreviousTaxItem : public Extends<TYKYJPreviousTaxItem, TYKYJCalcBase, IYKYJPreviousTaxItem> {
    KWO_PUBLISHED()
  public:
    KWO_YKYJ_PREVIOUS_FIELDS(KWO_FIELD_OVERRIDE)
    bool Equals(IYKYJPreviousTaxItem* other) override;

  private:
    KWO_YKYJ_PREVIOUS_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
