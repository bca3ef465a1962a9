#include "stock/declaration/XSGZRDeclareInfo.h"

namespace kwo {

const PropList& TKWO_XSGZR_DeclareInfo::ClassProps() {
    static const PropList list = PropListBuilder<TKWO_XSGZR_DeclareInfo>(TKWO_DeclareInfo::ClassProps())
                                     .Field("SCSJ", &TKWO_XSGZR_DeclareInfo::SCSJ_)
                                     .Field("ZFSJ", &TKWO_XSGZR_DeclareInfo::ZFSJ_)
                                     .Build();
    return list;
}

TKWO_XSGZR_DeclareInfo::TKWO_XSGZR_DeclareInfo() {
    SetBBLB(kBBLB);
}

TKWO_XSGZR_DeclareInfo::TKWO_XSGZR_DeclareInfo(const TNewDeclaration& start) : TKWO_XSGZR_DeclareInfo() {
    SCSJ_ = DateTime::Now();
    StartDeclaration(this, start, UniqueDeclarationStamp(SCSJ_));
}

}  // namespace kwo
