#include "outside/scjyfeedback/SCJYDeclareFeedback.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TSCJYQYXX, TBusinessObject, KWO_SCJY_QYXX_FIELDS)

KWO_FIELD_CLASS_PROPS(TSCJYTZZXX, TBusinessObject, KWO_SCJY_TZZXX_FIELDS)

KWO_FIELD_CLASS_PROPS(TSCJYDeclareInfo, TBusinessObject, KWO_SCJY_DECLARE_FIELDS)

}  // namespace kwo
