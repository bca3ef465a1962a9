#include "framework/dictionaries/CodeDictRegistration.h"

#include "framework/dictionaries/CodeDictService.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo {

namespace {

// The module's one set of sources: the factory's creators take no arguments.
CodeDictSources& ModuleSources() {
    static CodeDictSources sources;
    return sources;
}

IInterface* NewCodeDictService() noexcept {
    try {
        Ref<TCodeDictService> service(new TCodeDictService(ModuleSources()));
        void* out = nullptr;
        return service->QueryInterface(IInterface::IID, &out) ? static_cast<IInterface*>(out) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void RegisterService() {
    RegisterServiceClass(ICodeDictService::IID, &NewCodeDictService);
}

void UnregisterService() {
    UnregisterServiceClass(ICodeDictService::IID);
}

}  // namespace

void RegisterCodeDictUnits(CodeDictSources sources) {
    ModuleSources() = std::move(sources);
    AddServicesInitProc(&RegisterService);
    AddServicesFinalProc(&UnregisterService);
}

}  // namespace kwo
