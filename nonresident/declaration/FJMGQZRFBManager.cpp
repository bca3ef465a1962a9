#include "nonresident/declaration/FJMGQZRFBManager.h"

#include "declaring/equity/GQZRFBIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/managers/FJMKindTables.h"

namespace kwo {

const TGQZRFormDesc& FJMGQZRForm() {
    static const TGQZRFormDesc desc{"TFJM_GQZRFB_Manager",
                                    "KWO_FJM_GQZRFB",
                                    "KWO_FJM_GQZR_CRFMXB",
                                    "KWO_FJM_GQZR_SRFMXB",
                                    kFJM_FLDSDB,
                                    [] { return GetSDXMCodeDict()->GetGQZRDM(); },
                                    [] {
                                        Ref<IFJMDeclareManager> manager = GetFJMDeclareManager();
                                        if (!manager)
                                            throw std::runtime_error(kFJMDeclareManagerUnavailableText);
                                        return manager->GetSDYF();
                                    },
                                    kEquityFormTemplate};
    return desc;
}

TFJM_GQZRFB_Manager::TFJM_GQZRFB_Manager() : Extends(FJMGQZRForm()) {}

}  // namespace kwo
