#include "declaring/DeclarationHead.h"

#include <stdexcept>

#include "declaring/DocumentContext.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

void AddDeclarationHead(pugi::xml_node parent, IKWO_DeclareInfo* info, const std::string& today,
                        const TDeclarationHeadNames& names) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoAgentInfoText);
    Ref<IBaseFuncs> base = GetBaseFuncs();
    const std::string sdyf = info->GetSDYF();
    pugi::xml_node head = parent.append_child("head");
    AddText(head, "sblxDm", std::to_string(info->GetSBLX()));
    AddText(head, "kjywrlx", "2");
    AddText(head, "kjywrtyshxydm", agent->GetKJYWRBM());
    AddText(head, "kjywrmc", agent->GetKJYWRMC());
    AddText(head, "kjywrdjxh", agent->GetDJXH());
    AddText(head, "skssqq", base->MonthFirstDay(sdyf).DateText());
    AddText(head, "skssqz", base->MonthLastDay(sdyf).DateText());
    AddText(head, "tbrq1", today);
    if (names.departments) {
        AddText(head, "sffbmsb", agent->GetFBMSBSFQY() ? "Y" : "N");
        AddText(head, "bmbh", agent->GetBMBH());
        AddText(head, "bmmc", agent->GetBMMC());
    }
    AddText(head, "fddbrfzrxm", agent->GetFRDB());
    AddText(head, "jbrxm", agent->GetBSRXM().empty() ? std::string(names.noClerkName) : agent->GetBSRXM());
    AddText(head, "dljgr", "");
    AddText(head, "dljgjbrxm", "");
    AddText(head, "dljgjbrzyzjhm", "");
    AddText(head, "dlsbrq", today);
    AddText(head, names.officeCode, agent->GetZGSWSKFJ_DM());
    AddText(head, names.officeName, agent->GetZGSWSKFJ_MC());
    AddText(head, "slrDm", "99999999999");
    AddText(head, "slrxm", "受理人");
    AddText(head, "slrq", today);
    AddText(head, "jdxzDm", agent->GetJDXZDM());
}

}  // namespace kwo
