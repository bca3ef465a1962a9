#include "ui/views/TaxNsrManagerAccess.h"

#include "framework/accessors/CacheCell.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::ui {

namespace {
CacheCell<ITaxNsrManager> g_manager;
}  // namespace

ITaxNsrManager* GetTaxNsrManager() noexcept {
    return ObtainCachedService(g_manager, "创建纳税人管理接口失败！", "[TaxNsrManager]").get();
}

}  // namespace kwo::ui
