#pragma once
// A module's cache cell of a factory service. The factory empties the cell when it frees its services;
// when the module is unloaded first, the cell withdraws itself from the factory.

#include "framework/module/ServiceLocator.h"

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

}  // namespace kwo
