#include "framework/records/QueryCondition.h"

namespace kwo {

const PropList& TQueryCondition::ClassProps() {
    static const PropList list = PropListBuilder<TQueryCondition>(TBusinessObject::ClassProps())
                                     .Field("GH", &TQueryCondition::GH_)
                                     .Field("GH_Q", &TQueryCondition::GH_Q_)
                                     .Field("GH_Z", &TQueryCondition::GH_Z_)
                                     .Field("XM", &TQueryCondition::XM_)
                                     .Field("ZZLX", &TQueryCondition::ZZLX_)
                                     .Field("ZZHM", &TQueryCondition::ZZHM_)
                                     .Field("GJ", &TQueryCondition::GJ_)
                                     .Field("PreciseQuery", &TQueryCondition::PreciseQuery_)
                                     .Field("NSRZT", &TQueryCondition::NSRZT_)
                                     .Field("SFGY", &TQueryCondition::SFGY_)
                                     .Field("XB", &TQueryCondition::XB_)
                                     .Field("AGE_Q", &TQueryCondition::AGE_Q_)
                                     .Field("AGE_Z", &TQueryCondition::AGE_Z_)
                                     .Field("Tag", &TQueryCondition::Tag_)
                                     .Field("LBBH", &TQueryCondition::LBBH_)
                                     .Field("GXSJ_Q", &TQueryCondition::GXSJ_Q_)
                                     .Field("GXSJ_Z", &TQueryCondition::GXSJ_Z_)
                                     .Field("NSRSBH", &TQueryCondition::NSRSBH_)
                                     .Field("RZZT", &TQueryCondition::RZZT_)
                                     .Field("SBZT", &TQueryCondition::SBZT_)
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
