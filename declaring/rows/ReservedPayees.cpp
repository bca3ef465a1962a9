#include "declaring/rows/ReservedPayees.h"

#include <memory>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

ReservedPayees ReservedPayees::OfAgent(const std::string& kjywrbm) {
    Ref<IZZLXCodeDict> dict = GetZZLXCodeDict();
    ReservedPayees out;
    out.code = dict->GetSpecialZZLX();
    out.listedGroup = {dict->GetListedGroupNsrID(kjywrbm), dict->GetListedGroupName(),
                       dict->GetListedGroupZZHM(kjywrbm)};
    out.creditCoop = {dict->GetCreditCoopNsrID(), dict->GetCreditCoopName(), dict->GetCreditCoopZZHM()};
    out.summary = {dict->GetSummaryNsrID(), dict->GetSummaryName(), dict->GetSummaryZZHM()};
    return out;
}

const ReservedPayee* ReservedPayees::Find(const std::string& nsrid, bool listedAgent) const {
    if (nsrid.empty())
        return nullptr;
    if (listedAgent && EqualsNoCase(nsrid, listedGroup.nsrid))
        return &listedGroup;
    for (const ReservedPayee* p : {&creditCoop, &summary})
        if (EqualsNoCase(nsrid, p->nsrid))
            return p;
    return nullptr;
}

NsrFinder MakePayeeFinder(Ref<ITaxNsrManager> manager, ReservedPayees reserved, bool listedAgent) {
    struct State {
        Ref<ITaxNsrManager> manager;
        ReservedPayees reserved;
        bool listedAgent;
    };
    // One shared state: every row holds a copy of the finder.
    auto state = std::make_shared<const State>(State{std::move(manager), std::move(reserved), listedAgent});
    return [state](const std::string& nsrid) -> Ref<INsrItem> {
        if (!state->manager)
            return {};
        if (const ReservedPayee* p = state->reserved.Find(nsrid, state->listedAgent)) {
            Ref<INsrItem> made = state->manager->NewNsrItem();
            made->SetZZLX(state->reserved.code);
            made->SetZZHM(p->zzhm);
            made->SetXM(p->name);
            made->SetNSRID(nsrid);
            return made;
        }
        Ref<INsrItems> all = state->manager->GetAllNsrItems();
        return all ? all->GetNsrItem(all->IndexOfNSRID(nsrid)) : Ref<INsrItem>();
    };
}

}  // namespace kwo
