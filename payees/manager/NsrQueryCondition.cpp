#include "payees/manager/NsrQueryCondition.h"

namespace kwo {

const PropList& TNsrQueryCondition::ClassProps() {
    static const PropList list = PropListBuilder<TNsrQueryCondition>(TQueryCondition::ClassProps())
                                     .Field("QueryFlag", &TNsrQueryCondition::queryFlag_)
                                     .Field("BYWSR", &TNsrQueryCondition::BYWSR_)
                                     .Field("BYWSK", &TNsrQueryCondition::BYWSK_)
                                     .Field("SYWSR", &TNsrQueryCondition::SYWSR_)
                                     .Field("SYWSK", &TNsrQueryCondition::SYWSK_)
                                     .Build();
    return list;
}

void TNsrQueryCondition::ResetCondition() {
    TQueryCondition::ResetCondition();
    queryFlag_ = 0;
    BYWSR_ = BYWSK_ = SYWSR_ = SYWSK_ = 0;
}

}  // namespace kwo
