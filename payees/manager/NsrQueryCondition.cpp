#include "payees/manager/NsrQueryCondition.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TNsrQueryCondition, TQueryCondition, KWO_NSR_QUERY_FIELDS)

void TNsrQueryCondition::ResetCondition() {
    TQueryCondition::ResetCondition();
    QueryFlag_ = BYWSR_ = BYWSK_ = SYWSR_ = SYWSK_ = 0;
}

}  // namespace kwo
