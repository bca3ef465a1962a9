#include "withholding/declare/SBCBManager.h"

#include "declaring/SubTableIntf.h"
#include "framework/accessors/CachedService.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_SBCBItem, TBusinessObject, KWO_YKYJ_SBCB_FIELDS)

Ref<IKWO_YKYJ_SBCBManager> GetKWO_YKYJ_SBCBManager() noexcept {
    return ObtainCachedService<IKWO_YKYJ_SBCBManager>(kSubTableManagerUnavailableText,
                                                      "[KWO_YKYJ_SBCBManager]");
}

}  // namespace kwo
