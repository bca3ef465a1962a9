#include "withholding/declare/SBCBManager.h"

#include "framework/accessors/CacheCell.h"

namespace kwo {

namespace {

CacheCell<IKWO_YKYJ_SBCBManager> g_sbcbManager;

}  // namespace

const PropList& TKWO_YKYJ_SBCBItem::ClassProps() {
    using T = TKWO_YKYJ_SBCBItem;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_YKYJ_SBCB_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

Ref<IKWO_YKYJ_SBCBManager> GetKWO_YKYJ_SBCBManager() noexcept {
    return ObtainCachedService(g_sbcbManager, "创建申报从表管理接口失败！", "[KWO_YKYJ_SBCBManager]");
}

}  // namespace kwo
