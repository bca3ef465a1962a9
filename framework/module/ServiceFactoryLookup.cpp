#include "framework/module/ServiceFactoryLookup.h"

#include "framework/oslayer/GlobalClass.h"

namespace kwo {

IServiceFactory* GetServiceFactory() noexcept {
    auto* record = static_cast<RavelinLocator*>(KwoFindGlobalClass(KWO_RAVELIN_CLASS));
    if (!record || !record->getFactory)
        return nullptr;
    return record->getFactory();
}

bool HasServiceFactory() noexcept {
    return GetServiceFactory() != nullptr;
}

Ref<IListService> GetListService() noexcept {
    IServiceFactory* f = GetServiceFactory();
    return f ? f->GetListService() : Ref<IListService>();
}

Ref<IDebugger> GetDebugger() noexcept {
    IServiceFactory* f = GetServiceFactory();
    return f ? f->GetDebugger() : Ref<IDebugger>();
}

}  // namespace kwo
