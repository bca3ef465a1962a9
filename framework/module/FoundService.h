#pragma once
// The services that code takes only as the frame set them up: found in the factory, never created.

#include "framework/core/Interface.h"
#include "framework/module/ServiceFactoryLookup.h"

namespace kwo {

// The registered service of interface I; null without a factory or when none is registered.
template <class I>
Ref<I> FindService() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->Find<I>() : Ref<I>();
}

}  // namespace kwo
