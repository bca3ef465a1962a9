#include "nonresident/declaration/FJMSBCBManager.h"

#include "declaring/SubTableIntf.h"
#include "framework/accessors/CachedService.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_FJM_SBCBItem, TBusinessObject, KWO_FJM_SBCB_FIELDS)

Ref<IKWO_FJM_SBCBManager> GetKWO_FJM_SBCBManager() noexcept {
    return ObtainCachedService<IKWO_FJM_SBCBManager>(kSubTableManagerUnavailableText,
                                                     "[KWO_FJM_SBCBManager]");
}

}  // namespace kwo
