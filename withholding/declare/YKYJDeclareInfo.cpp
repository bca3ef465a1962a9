#include "withholding/declare/YKYJDeclareInfo.h"

namespace kwo {

const PropList& TYKYJDeclareInfo::ClassProps() {
    static const PropList list = PropListBuilder<TYKYJDeclareInfo>(TKWO_DeclareInfo::ClassProps())
                                     .Field("SCSJ", &TYKYJDeclareInfo::SCSJ_)
                                     .Field("ZFSJ", &TYKYJDeclareInfo::ZFSJ_)
                                     .Build();
    return list;
}

TYKYJDeclareInfo::TYKYJDeclareInfo() {
    SetBBLB(kBBLB);
}

TYKYJDeclareInfo::TYKYJDeclareInfo(const TNewDeclaration& start) : TYKYJDeclareInfo() {
    SCSJ_ = DateTime::Now();
    StartDeclaration(this, start, SCSJ_);
}

std::string TYKYJDeclareInfo::MakeWYSBH(const std::string& kjywrbm, DateTime at, int sblx, int sbcs) {
    return kwo::MakeWYSBH(kBBLB, kjywrbm, at, sblx, sbcs);
}

}  // namespace kwo
