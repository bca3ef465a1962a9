#pragma once
// A module's own registry: its service classes under their braced GUID texts, its init and final
// callbacks, its path and the host's application handle. Each module carries its own copy (the code is
// linked into every module with hidden visibility), so nothing here is shared between modules.

#include <functional>
#include <string>

#include "framework/core/Guid.h"
#include "framework/core/Interface.h"
#include "framework/module/ModuleAbi.h"

namespace kwo {

using ServicesProc = void (*)();

// Registers `creator` under the GUID's braced upper-case text, replacing an earlier entry.
void RegisterServiceClass(const Guid& iid, KwoServiceCreator creator);
// Removes the class of the GUID's text when present; never fails.
void UnregisterServiceClass(const Guid& iid) noexcept;
// The creator of a class name (a GUID text, any case), or null.
KwoServiceCreator FindServiceClass(const std::string& name);

// Appends a callback unless it is null or already listed.
void AddServicesInitProc(ServicesProc proc);
void AddServicesFinalProc(ServicesProc proc);
// Init callbacks in order; final callbacks from the last to the first. Each runs in its own guard:
// an exception is traced and swallowed, and the others still run.
void RunServicesInit(const std::string& params);
void RunServicesFinal() noexcept;

// Creator for a class with a default constructor; null when construction fails.
template <class T>
KwoServiceCreator CreatorOf() {
    return []() noexcept -> IInterface* {
        try {
            Ref<T> obj(new T());
            void* out = nullptr;
            return obj->QueryInterface(IInterface::IID, &out) ? static_cast<IInterface*>(out) : nullptr;
        } catch (...) {
            return nullptr;
        }
    };
}

// A service class T registered under the interface I its callers find it by.
template <class I, class T>
struct Provides {
    using Interface = I;
    using Class = T;
};

// The service classes a module part registers together: Register puts each under its interface in
// their order, Unregister removes them all (and never fails for a set of ClassSetOf). It is a constant, so a
// part's set may be named in another unit's static initialisation.
struct ServiceUnit;

class ServiceClassSet {
  public:
    constexpr ServiceClassSet(ServicesProc add, ServicesProc remove) noexcept : add_(add), remove_(remove) {}
    void Register() const { add_(); }
    void Unregister() const { remove_(); }

  private:
    friend struct ServiceUnit;
    ServicesProc add_;
    ServicesProc remove_;
};

// The set of the classes the Provides pairs name, e.g. ClassSetOf<Provides<IFoo, TFoo>>().
template <class... Pairs>
constexpr ServiceClassSet ClassSetOf() noexcept {
    return ServiceClassSet(
        [] { (RegisterServiceClass(Pairs::Interface::IID, CreatorOf<typename Pairs::Class>()), ...); },
        []() noexcept { (UnregisterServiceClass(Pairs::Interface::IID), ...); });
}

// The module's path (its SERVICEDLL, else the file the code was loaded from) and folder, with a
// trailing "/".
std::string ModuleFileName();
std::string ModuleFolder();

intptr_t GetAppHandle();
void SetAppHandle(intptr_t handle);

// Registers a service unit at static initialisation: its register and unregister callbacks, or a set
// of classes registered at module start and removed at module end.
struct ServiceUnit {
    ServiceUnit(ServicesProc init, ServicesProc final) {
        AddServicesInitProc(init);
        AddServicesFinalProc(final);
    }
    explicit ServiceUnit(ServiceClassSet classes) : ServiceUnit(classes.add_, classes.remove_) {}
};

}  // namespace kwo
