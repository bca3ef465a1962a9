#pragma once
// How a module gets the services it uses from the service library: cached accessors over the
// factory that ServiceFactoryLookup finds.

#include <stdexcept>
#include <string>

#include "framework/core/Interface.h"
#include "framework/module/ServiceFactoryLookup.h"
#include "framework/module/Trace.h"

namespace kwo {

// The error a cached accessor raises when its service cannot be had: the accessor's own text, then the
// factory's last error text.
class ServiceUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The factory ServiceFactoryLookup finds; throws ServiceUnavailable(failureText) when there is none.
inline IServiceFactory& RequireServiceFactory(const std::string& failureText) {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        throw ServiceUnavailable(failureText);
    return *factory;
}

// The registered service of interface I, else one created by its GUID text and registered; null when
// it cannot be created.
template <class I>
Ref<I> TryFindOrCreateService(IServiceFactory& factory) {
    Ref<I> service = factory.Find<I>();
    if (!service && (service = factory.Create<I>()))
        factory.RegisterService(I::IID, service.get());
    return service;
}

// The same; throws ServiceUnavailable(failureText + factory reason) when it cannot be created.
template <class I>
Ref<I> FindOrCreateService(IServiceFactory& factory, const std::string& failureText) {
    Ref<I> service = TryFindOrCreateService<I>(factory);
    if (!service)
        throw ServiceUnavailable(failureText + factory.GetLastErrorText());
    return service;
}

// Keeps `service` in `cell` and has the factory clear the cell when it shuts down.
template <class I>
I* KeepServiceInCell(IServiceFactory& factory, I*& cell, const Ref<I>& service) {
    cell = service.get();
    void** raw = reinterpret_cast<void**>(&cell);
    if (!factory.HasInterfaceRef(raw))
        factory.AddInterfaceRef(raw);
    return cell;
}

// Gets the registered service of interface I, or creates it by its GUID text and registers it. The
// module keeps the pointer in `cell` (not an owner: the factory holds the reference and clears the cell
// when it shuts down). Throws ServiceUnavailable(failureText + factory reason) when it cannot.
template <class I>
I* GetCachedService(I*& cell, const std::string& failureText) {
    if (cell)
        return cell;
    IServiceFactory& factory = RequireServiceFactory(failureText);
    return KeepServiceInCell(factory, cell, FindOrCreateService<I>(factory, failureText));
}

// The cell of interface I that ObtainService keeps; the module's unregistering clears it.
template <class I>
struct ServiceCell {
    static inline I* pointer = nullptr;
};

// GetCachedService through I's cell; null, with the reason traced after `tag`, when it cannot be had.
template <class I>
Ref<I> ObtainService(const char* failureText, const char* tag) noexcept {
    try {
        return Ref<I>(GetCachedService(ServiceCell<I>::pointer, failureText));
    } catch (const std::exception& e) {
        TraceError(std::string(tag) + e.what());
        return {};
    }
}

// GetCachedService through I's cell; throws ServiceUnavailable(failureText + factory reason).
template <class I>
I& RequireService(const std::string& failureText) {
    return *GetCachedService(ServiceCell<I>::pointer, failureText);
}

// The same for a named instance ("Default").
template <class I>
I* GetCachedNamedService(I*& cell, const std::string& name, const std::string& failureText) {
    if (cell)
        return cell;
    IServiceFactory& factory = RequireServiceFactory(failureText);
    Ref<I> service = factory.FindNamed<I>(name);
    if (!service) {
        void* p = nullptr;
        if (!factory.CreateNamedService(I::IID.ToString(), I::IID, &p, name) || !p)
            throw ServiceUnavailable(failureText + factory.GetLastErrorText());
        service = Ref<I>::Adopt(static_cast<I*>(p));
        factory.RegisterNamedService(I::IID, name, service.get());
    }
    return KeepServiceInCell(factory, cell, service);
}

}  // namespace kwo
