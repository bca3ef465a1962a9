#include "nonresident/declaration/FJMDeclareInfo.h"

namespace kwo {

const PropList& TFJMDeclareInfo::ClassProps() {
    static const PropList list = PropListBuilder<TFJMDeclareInfo>(TKWO_DeclareInfo::ClassProps())
                                     .Field("SCSJ", &TFJMDeclareInfo::SCSJ_)
                                     .Field("ZFSJ", &TFJMDeclareInfo::ZFSJ_)
                                     .Build();
    return list;
}

TFJMDeclareInfo::TFJMDeclareInfo() {
    SetBBLB(kBBLB);
}

TFJMDeclareInfo::TFJMDeclareInfo(const TNewDeclaration& start) : TFJMDeclareInfo() {
    SCSJ_ = DateTime::Now();
    StartDeclaration(this, start, SCSJ_);
}

}  // namespace kwo
