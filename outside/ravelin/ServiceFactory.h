#pragma once
// The service factory (IServiceFactory): service classes by braced GUID text (the library's and the
// host's own, then those of the loaded modules in load order), registered services, interface cells,
// registered names, shared parameters and the modules loaded from ServiceConfig.app.

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/module/ModuleAbi.h"
#include "framework/services/ServiceFactoryIntf.h"
#include "outside/ravelin/ModuleManifest.h"

namespace kwo::ravelin {

class TServiceFactory : public Implements<TServiceFactory, IServiceFactory> {
  public:
    explicit TServiceFactory(std::string contextName);
    ~TServiceFactory() override;

    bool FindService(const Guid& iid, void** out) override;
    bool FindNamedService(const Guid& iid, const std::string& name, void** out) override;
    bool CreateService(const std::string& classKey, const Guid& iid, void** out) override;
    bool CreateNamedService(const std::string& classKey, const Guid& iid, void** out,
                            const std::string& name) override;
    void RegisterService(const Guid& iid, IInterface* service) override;
    void RegisterNamedService(const Guid& iid, const std::string& name, IInterface* service) override;
    void UnregisterService(const Guid& iid, const std::string& name) override;

    void AddInterfaceRef(void** cell) override;
    bool HasInterfaceRef(void** cell) override;
    void RemoveInterfaceRef(void** cell) override;

    std::string GetContextName() override;
    void SetContextName(const std::string& name) override;

    bool LoadConfig(const std::string& path, int flags) override;
    bool LoadModule(const std::string& path, const std::string& params) override;
    Ref<IStringList> GetModules() override;
    std::string GetLastErrorText() override;
    void* GetExportProc(const std::string& name) override;

    void RegisterName(const std::string& name, const std::string& text) override;
    void UnregisterName(const std::string& name) override;
    bool FindName(const std::string& name, std::string& text) override;

    Ref<ISharedParams> GetSharedParams() override;
    Ref<IListService> GetListService() override;
    Ref<IDebugger> GetDebugger() override;

    void Shutdown() override;

    // Classes of the library and of the host program, asked before the modules'. Replaces an earlier
    // class of the same key.
    void RegisterClass(const std::string& classKey, KwoServiceCreator creator);
    void UnregisterClass(const std::string& classKey);
    // Handed to each module loaded later.
    void SetAppHandle(intptr_t handle);

  private:
    struct Module {
        std::string path;
        void* handle = nullptr;
        KwoGetServiceClassFn getClass = nullptr;
        KwoServicesFinalFn servicesFinal = nullptr;
        ModuleManifest manifest;
    };

    bool Fail(std::string reason) noexcept;
    bool LoadResolvedModule(const std::string& path, const std::string& params);
    // A module or host class answers the GUID.
    bool Provided(const Guid& iid);
    // Every need of the loaded modules' manifests is met; else the first that is not, as the reason.
    bool NeedsMet();

    std::mutex mutex_;      // the state below
    std::mutex loadMutex_;  // one load or shutdown at a time; never held by the state's users
    std::string context_;
    std::string lastError_;
    std::map<std::string, KwoServiceCreator> classes_;
    std::map<Guid, Ref<IInterface>> services_;
    std::map<std::pair<Guid, std::string>, Ref<IInterface>> named_;
    std::vector<void**> cells_;
    std::map<std::string, std::string> names_;
    std::vector<Module> modules_;
    Ref<ISharedParams> params_;
    Ref<IListService> lists_;
    Ref<IDebugger> debugger_;
    intptr_t appHandle_ = 0;
    void* self_ = nullptr;  // this library, for its own exports
};

}  // namespace kwo::ravelin
