#include "nonresident/declaration/FJMSBCBManager.h"

#include "framework/accessors/CacheCell.h"

namespace kwo {

namespace {

CacheCell<IKWO_FJM_SBCBManager> g_sbcbManager;

}  // namespace

const PropList& TKWO_FJM_SBCBItem::ClassProps() {
    using T = TKWO_FJM_SBCBItem;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_FJM_SBCB_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

Ref<IKWO_FJM_SBCBManager> GetKWO_FJM_SBCBManager() noexcept {
    return ObtainCachedService(g_sbcbManager, "创建申报从表管理接口失败！", "[KWO_FJM_SBCBManager]");
}

}  // namespace kwo
