#include "nonresident/declaration/FJMSBCBManager.h"

#include "framework/accessors/CachedService.h"

namespace kwo {

KWO_FIELD_CLASS_PROPS(TKWO_FJM_SBCBItem, TBusinessObject, KWO_FJM_SBCB_FIELDS)

Ref<IKWO_FJM_SBCBManager> GetKWO_FJM_SBCBManager() noexcept {
    return ObtainCachedService<IKWO_FJM_SBCBManager>("创建申报从表管理接口失败！", "[KWO_FJM_SBCBManager]");
}

}  // namespace kwo
