#include "schema/BaseFuncsAccess.h"

#include "framework/module/ServiceLocator.h"

namespace kwo {

namespace {
// Not an owner: the factory holds the service and empties the cell when it shuts down.
IBaseFuncs* baseFuncsCell = nullptr;
}  // namespace

IBaseFuncs* GetBaseFuncs() {
    return GetCachedNamedService<IBaseFuncs>(baseFuncsCell, "Default", "创建公共函数集组件接口失败！");
}

void ReleaseBaseFuncs() noexcept {
    if (!baseFuncsCell)
        return;
    if (IServiceFactory* factory = GetServiceFactory())
        factory->RemoveInterfaceRef(reinterpret_cast<void**>(&baseFuncsCell));
    baseFuncsCell = nullptr;
}

}  // namespace kwo
