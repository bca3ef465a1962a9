#include "classified/service/FLSDDeclareInfo.h"

#include <stdexcept>

#include "declaring/rows/DeclarationServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

TKWO_FLSD_DeclareInfo::TKWO_FLSD_DeclareInfo() {
    SetBBLB(kBBLB);
}

TKWO_FLSD_DeclareInfo::TKWO_FLSD_DeclareInfo(const TNewDeclaration& start) : TKWO_FLSD_DeclareInfo() {
    StartDeclaration(this, start, UniqueDeclarationStamp(DateTime::Now()));
}

Ref<TKWO_FLSD_DeclareInfo> TKWO_FLSD_DeclareInfo::NewOfCurrentMonth(int sblx, int sbcs) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoCurrentAgentErrorText);
    TNewDeclaration start;
    FLSDPublic().GetSDYF(start.sdyf);
    FLSDPublic().GetKJYF(start.kjyf);
    start.kjywrid = agent->GetKJYWRID();
    start.kjywrbm = agent->GetKJYWRBM();
    start.sblx = sblx;
    start.sbcs = sbcs;
    return Ref<TKWO_FLSD_DeclareInfo>(new TKWO_FLSD_DeclareInfo(start));
}

int TKWO_FLSD_DeclareInfo::DeclareStateCode() {
    return TFLSDPublic::GetDeclareStatus(this);
}

}  // namespace kwo
