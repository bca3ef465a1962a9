#include "declaring/reliefs/JMQueryCondition.h"

namespace kwo {

const PropList& TKWO_YKYJ_JMQueryCondition::ClassProps() {
    using T = TKWO_YKYJ_JMQueryCondition;
    static const PropList list = PropListBuilder<T>(TQueryCondition::ClassProps())
                                     .Field("KJYWRID", &T::KJYWRID_)
                                     .Field("SDYF", &T::SDYF_)
                                     .Field("JMDM", &T::JMDM_)
                                     .Field("JMFS", &T::JMFS_)
                                     .Field("TXZT", &T::TXZT_)
                                     .Build();
    return list;
}

}  // namespace kwo
