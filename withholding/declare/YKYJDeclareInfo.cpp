#include "withholding/declare/YKYJDeclareInfo.h"

#include <cstdio>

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
    SetSBLX(start.sblx);
    SetSBCS(start.sbcs);
    SetZFBZ(-2);
    SetSDYF(start.sdyf);
    SetKJYF(start.kjyf);
    SetKJYWRID(start.kjywrid);
    SCSJ_ = DateTime::Now();
    SetWYSBH(MakeWYSBH(start.kjywrbm, SCSJ_, start.sblx, start.sbcs));
}

std::string TYKYJDeclareInfo::MakeWYSBH(const std::string& kjywrbm, DateTime at, int sblx, int sbcs) {
    char tail[32];
    std::snprintf(tail, sizeof tail, "_%d_%02d", sblx, sbcs);
    return std::string(kBBLB) + "_" + kjywrbm + "_" + at.Format("yyyyMMddhhnnsszzz") + tail;
}

}  // namespace kwo
