#include "declaring/reliefs/JMQueryCondition.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_JMQueryCondition, TQueryCondition, KWO_JM_CONDITION_FIELDS)

}  // namespace kwo
