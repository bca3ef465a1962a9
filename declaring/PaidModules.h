#pragma once
// The declaring modules whose declarations are paid. A module hands its description (TDeclareModule,
// with where payment lists it and the manager its screens share) to a list the service factory keeps
// when the module's classes are registered, and takes it back when they go. Payment reads the list, so
// every loaded declaring module is paid and one that is not installed adds nothing.

#include <string>
#include <vector>

#include "declaring/DeclareModule.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo {

// The list in the service factory; the first module to register makes it.
class IPaidModules : public IInterface {
  public:
    KWO_INTERFACE("{61375231-62F9-4858-9F5D-B041CF89FD5F}");
    // Adds the module, in the place of one of the same report category.
    virtual void Add(const TDeclareModule& module) = 0;
    virtual void Remove(const std::string& bblb) = 0;
    // By the modules' payment order.
    virtual std::vector<const TDeclareModule*> List() = 0;
};

// The module (which outlives its registration) into the list, and out of it; nothing without a
// service factory or a shared manager.
void RegisterPaidModule(const TDeclareModule& module);
void UnregisterPaidModule(const TDeclareModule& module);

// A declaring module's service classes with its description: Register puts the classes in and the
// module into the list, Unregister takes the module out and removes the classes.
template <const TDeclareModule& (*module)(), class... Pairs>
constexpr ServiceClassSet DeclaringClassSetOf() noexcept {
    return ServiceClassSet(
        [] {
            ClassSetOf<Pairs...>().Register();
            RegisterPaidModule(module());
        },
        [] {
            UnregisterPaidModule(module());
            ClassSetOf<Pairs...>().Unregister();
        });
}

// The registered modules by payment order; empty when none is.
std::vector<const TDeclareModule*> PaidModules();
// The module of a report category; null when no registered module declares it.
const TDeclareModule* PaidModuleOf(const std::string& bblb);

// The declare manager of a module that serves one manager to every caller: the one registered under
// `I`, else a new one registered for the module's screens to share; null when the module cannot make it.
template <class I>
Ref<IKWO_DeclareManager> SharedDeclareManager() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    return Query<IKWO_DeclareManager>(TryFindOrCreateService<I>(*factory).get());
}

}  // namespace kwo
