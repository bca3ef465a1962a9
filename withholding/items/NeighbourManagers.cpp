#include "withholding/items/NeighbourManagers.h"

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

CacheCell<IYKYJPreviousTaxManager> g_previousTax;

}  // namespace

std::string TYKYJDeclareManager::GetSDYF() {
    return GetSystemBusinessInfo()->GetSDYF();
}

Ref<IYKYJPreviousTaxManager> GetYKYJPreviousTaxManager() noexcept {
    try {
        return Ref<IYKYJPreviousTaxManager>(
            GetCachedService(g_previousTax.service, "创建预扣预缴往月累计数据下载管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[YKYJPreviousTaxManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
