#pragma once
// The relief screens' query condition: the payee filters of every condition and the relief mode and
// fill state that pick the summaries of a load. A new condition filters nothing.

#include "declaring/reliefs/JMRecordsIntf.h"

namespace kwo {

class TKWO_YKYJ_JMQueryCondition
    : public Extends<TKWO_YKYJ_JMQueryCondition, TQueryCondition, IKWO_YKYJ_JMQueryCondition> {
    KWO_PUBLISHED()
    using Self = TKWO_YKYJ_JMQueryCondition;

  public:
    KWO_JM_CONDITION_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_JM_CONDITION_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
