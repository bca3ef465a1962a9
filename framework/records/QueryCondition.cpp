#include "framework/records/QueryCondition.h"

namespace kwo {

const PropList& TQueryCondition::ClassProps() {
    using T = TQueryCondition;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     KWO_QUERY_CONDITION_FIELDS(KWO_FIELD_PROPERTY)
                                         .Build();
    return list;
}

void TQueryCondition::ResetCondition() {
    GH_.clear();
    GH_Q_.clear();
    GH_Z_.clear();
    XM_.clear();
    ZZLX_.clear();
    ZZHM_.clear();
    PreciseQuery_ = false;
    GJ_.clear();
    Tag_.clear();
    NSRZT_ = -1;
    SFJCLSGL_ = kAnyFlag;
    SFGDTZZ_ = kAnyFlag;
    SFGY_ = -1;
    OtherFlag_ = kAnyFlag;
    SFWJR_ = kAnyFlag;
    XB_ = -1;
    AGE_Q_ = 0;
    AGE_Z_ = 300;
    GXSJ_Q_.clear();
    GXSJ_Z_.clear();
    RZZT_ = "-1";
    SBZT_ = "-1";
    NSRSBH_.clear();
}

}  // namespace kwo
