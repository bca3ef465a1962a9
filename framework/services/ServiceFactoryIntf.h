#pragma once
// The service library's factory: service classes by GUID text, registered services (unnamed and
// named), shared parameters, interface-reference bookkeeping and the modules it loaded.
//
// Modules find the factory through the process-wide class KWO_RAVELIN_CLASS (see GetServiceFactory of
// the module framework). Every method is safe to call from any module and never throws.

#include <string>

#include "framework/core/Interface.h"

// The global class names under which the service library publishes its locator record.
#define KWO_RAVELIN_CLASS "_com.brannick.servcie.kwo.ravelinclass"
#define KWO_RAVELIN_CLASS_OLD "_com.brannick.servcie.ravelinclass"

namespace kwo {

class IDebugger;
class IListService;
class IStringList;

// Name/value parameters shared by every module of the process.
class ISharedParams : public IInterface {
  public:
    KWO_INTERFACE("{3B7E6C41-59A2-4F0E-8C31-7A2D9E4B1C01}");
    virtual bool Exists(const std::string& name) = 0;
    virtual std::string GetValue(const std::string& name) = 0;                     // empty when absent
    virtual void SetValue(const std::string& name, const std::string& value) = 0;  // adds or replaces
    virtual void Remove(const std::string& name) = 0;
    virtual int GetCount() = 0;
    virtual std::string GetName(int index) = 0;
};

class IServiceFactory : public IInterface {
  public:
    KWO_INTERFACE("{3B7E6C41-59A2-4F0E-8C31-7A2D9E4B1C00}");

    // Registered services. `out` receives an AddRef'd pointer of interface `iid`; false (and null)
    // when none is registered or the registered object lacks the interface.
    virtual bool FindService(const Guid& iid, void** out) = 0;
    virtual bool FindNamedService(const Guid& iid, const std::string& name, void** out) = 0;
    // Creates a new object of the class registered under `classKey` (a braced GUID text) by any loaded
    // module, and asks it for `iid`. False, with the reason in GetLastErrorText, when it cannot.
    virtual bool CreateService(const std::string& classKey, const Guid& iid, void** out) = 0;
    virtual bool CreateNamedService(const std::string& classKey, const Guid& iid, void** out,
                                    const std::string& name) = 0;
    // The factory keeps one reference until it shuts down or the service is registered anew.
    virtual void RegisterService(const Guid& iid, IInterface* service) = 0;
    virtual void RegisterNamedService(const Guid& iid, const std::string& name, IInterface* service) = 0;
    virtual void UnregisterService(const Guid& iid, const std::string& name) = 0;

    // A module's cached interface cell: the factory sets it to null when it shuts its services down,
    // before the services are released. The cell is not an owner.
    virtual void AddInterfaceRef(void** cell) = 0;
    virtual bool HasInterfaceRef(void** cell) = 0;
    virtual void RemoveInterfaceRef(void** cell) = 0;

    virtual std::string GetContextName() = 0;
    virtual void SetContextName(const std::string& name) = 0;

    // Loads the modules that a ServiceConfig.app file names; false with the reason on any failure.
    virtual bool LoadConfig(const std::string& path, int flags) = 0;
    // Loads one module; `params` is passed on to its init export beside SERVICEDLL.
    virtual bool LoadModule(const std::string& path, const std::string& params) = 0;
    // Paths of the loaded modules, in load order.
    virtual Ref<IStringList> GetModules() = 0;
    virtual std::string GetLastErrorText() = 0;

    // The address of a routine exported by a loaded module under `name`, null when none has it.
    virtual void* GetExportProc(const std::string& name) = 0;

    // Texts registered by name (for example "SubApp_SJGL_PLSBBYSBMMINFO"); empty when absent.
    virtual void RegisterName(const std::string& name, const std::string& text) = 0;
    virtual void UnregisterName(const std::string& name) = 0;
    virtual bool FindName(const std::string& name, std::string& text) = 0;

    virtual Ref<ISharedParams> GetSharedParams() = 0;
    virtual Ref<IListService> GetListService() = 0;
    virtual Ref<IDebugger> GetDebugger() = 0;

    // Clears the interface cells, releases the registered services, runs every module's final export in
    // reverse load order and unloads the modules. Idempotent.
    virtual void Shutdown() = 0;

    template <class T>
    Ref<T> Find() {
        void* p = nullptr;
        return FindService(T::IID, &p) ? Ref<T>::Adopt(static_cast<T*>(p)) : Ref<T>();
    }
    template <class T>
    Ref<T> FindNamed(const std::string& name) {
        void* p = nullptr;
        return FindNamedService(T::IID, name, &p) ? Ref<T>::Adopt(static_cast<T*>(p)) : Ref<T>();
    }
    template <class T>
    Ref<T> Create() {
        void* p = nullptr;
        return CreateService(T::IID.ToString(), T::IID, &p) ? Ref<T>::Adopt(static_cast<T*>(p)) : Ref<T>();
    }
};

// The record published under KWO_RAVELIN_CLASS.
struct RavelinLocator {
    IServiceFactory* (*getFactory)();  // no reference is added; the library keeps the factory alive
    void (*freeFactory)();
};

}  // namespace kwo
