#include "withholding/declare/SBCBManager.h"

#include "framework/accessors/CacheCell.h"

namespace kwo {

namespace {

CacheCell<IKWO_YKYJ_SBCBManager> g_sbcbManager;

}  // namespace

KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_SBCBItem, TBusinessObject, KWO_YKYJ_SBCB_FIELDS)

Ref<IKWO_YKYJ_SBCBManager> GetKWO_YKYJ_SBCBManager() noexcept {
    return ObtainCachedService(g_sbcbManager, "创建申报从表管理接口失败！", "[KWO_YKYJ_SBCBManager]");
}

}  // namespace kwo
