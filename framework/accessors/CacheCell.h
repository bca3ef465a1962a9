#pragma once
// A module's cache cell of a factory service. The factory empties the cell when it frees its services;
// when the module is unloaded first, the cell withdraws itself from the factory.

#include <exception>
#include <string>

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo {

template <class I>
struct CacheCell {
    I* service = nullptr;

    CacheCell() = default;
    CacheCell(const CacheCell&) = delete;
    CacheCell& operator=(const CacheCell&) = delete;
    ~CacheCell() {
        if (service) {
            if (IServiceFactory* factory = GetServiceFactory())
                factory->RemoveInterfaceRef(reinterpret_cast<void**>(&service));
        }
        service = nullptr;
    }
};

// The service of the cell, got or created through the factory; null, with the reason traced after
// `tag`, when it cannot be had.
template <class I>
Ref<I> ObtainCachedService(CacheCell<I>& cell, const char* failureText, const char* tag) noexcept {
    try {
        return Ref<I>(GetCachedService(cell.service, failureText));
    } catch (const std::exception& e) {
        TraceError(std::string(tag) + e.what());
    } catch (...) {
    }
    return {};
}

// What `getter` of `service` gives; throws ServiceUnavailable with the service's reason when that is
// nothing.
template <class Service, class I>
Ref<I> RequireOf(Service* service, Ref<I> (Service::*getter)()) {
    Ref<I> result = (service->*getter)();
    if (!result)
        throw ServiceUnavailable(service->GetErrorInfo()->GetErrorMsg());
    return result;
}

}  // namespace kwo
