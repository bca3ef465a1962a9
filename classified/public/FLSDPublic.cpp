#include "classified/public/FLSDPublic.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "withholding/managers/ReservedPayees.h"

namespace kwo {

namespace {

ITaxNsrManager* g_nsrManager = nullptr;

ITaxNsrManager* NsrManager() {
    return GetCachedService(g_nsrManager, "创建纳税人管理接口失败！");
}

std::string AgentCode() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error("没有当前扣缴义务人。");
    return agent->GetKJYWRBM();
}

}  // namespace

Ref<INsrItem> TFLSDPublic::GetNsrInfo(const std::string& nsrid) {
    Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
    const int index = all ? all->IndexOfNSRID(nsrid) : -1;
    if (index >= 0)
        return all->GetNsrItem(index);
    return GetVirtualNsr(nsrid);
}

Ref<INsrItem> TFLSDPublic::GetVirtualNsr(const std::string& nsrid) {
    const ReservedPayees reserved = ReservedPayees::OfAgent(AgentCode());
    const ReservedPayee* payee = reserved.Find(nsrid, true);
    if (!payee || payee->nsrid != nsrid)
        return {};
    Ref<INsrItem> made = NsrManager()->NewNsrItem();
    made->SetZZLX(reserved.code);
    made->SetNSRID(nsrid);
    made->SetNSRBZ(kVirtualNsrMark);
    made->SetZZHM(payee->zzhm);
    // The withholding rows leave the summary payee unnamed; the classified declarations name it.
    made->SetXM(payee == &reserved.summary ? std::string("汇总申报") : payee->name);
    return made;
}

bool TFLSDPublic::IsVirtualNsr(INsrItem* payee) {
    return payee && payee->GetNSRBZ() == kVirtualNsrMark;
}

int TFLSDPublic::CalcDeclareStatus(int sbbz, int sbfkbz, int kkfkbz) {
    TraceMessage("SBStatus,SBBZ:" + std::to_string(sbbz) + ", SBFKBZ:" + std::to_string(sbfkbz) +
                 ", KKFKBZ:" + std::to_string(kkfkbz));
    int status = -1;
    switch (sbbz) {
        case 0:
            status = 0;
            break;
        case 1:
            status = 3;
            break;
        case 2:
            if (sbfkbz != 3)
                status = 4;
            else if (kkfkbz == 0 || kkfkbz == 2)
                status = 5;
            else if (kkfkbz == 1)
                status = 7;
            else if (kkfkbz == 3)
                status = 8;
            else if (kkfkbz == 4)
                status = 9;
            break;
        case 3:
            status = 99;
            break;
        default:
            break;
    }
    TraceMessage("SBStatus,Result:" + std::to_string(status));
    return status;
}

int TFLSDPublic::GetDeclareStatus(IKWO_DeclareInfo* info) {
    return CalcDeclareStatus(info->GetSBBZ(), info->GetSBFKBZ(), info->GetKKFKBZ());
}

std::string TFLSDPublic::NewWYSBH(int sblx, int sbcs) {
    return MakeWYSBH(kFLSDReportCategory, AgentCode(), DateTime::Now(), sblx, sbcs);
}

TFLSDPublic& FLSDPublic() {
    static TFLSDPublic instance;
    return instance;
}

}  // namespace kwo
