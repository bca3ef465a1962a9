// The five C entry points of a service module. Linked into every module as an object file (not through
// the static library, whose unreferenced members the linker would drop).

#include <cstring>
#include <string>

#include "framework/module/ModuleAbi.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace {

intptr_t g_ownAppHandle = 0;
bool g_handleTaken = false;

void WriteMessage(char* buffer, size_t size, const std::string& text) {
    if (!buffer || size == 0)
        return;
    size_t n = std::min(size - 1, text.size());
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Gives the module its own handle back when it is unloaded.
struct HandleRestorer {
    ~HandleRestorer() {
        if (g_handleTaken)
            kwo::SetAppHandle(g_ownAppHandle);
    }
} g_restorer;

}  // namespace

KWO_EXPORT KwoServiceCreator GetServiceClass_50F165E61988(const char* name, char* message,
                                                          size_t messageSize) {
    try {
        std::string key = name ? name : "";
        KwoServiceCreator creator = kwo::FindServiceClass(key);
        if (!creator)
            WriteMessage(message, messageSize, key + kwo::kServiceUnregisteredSuffix);
        return creator;
    } catch (const std::exception& e) {
        WriteMessage(message, messageSize, e.what());
        return nullptr;
    } catch (...) {
        return nullptr;
    }
}

KWO_EXPORT void ServicesInit_50F165E61988(const char* params) {
    try {
        kwo::RunServicesInit(params ? params : "");
    } catch (...) {
        kwo::TraceError("[ServicesInit_50F165E61988]初始化服务组件失败");
    }
}

KWO_EXPORT void ServicesFinal_50F165E61988() {
    kwo::RunServicesFinal();
}

KWO_EXPORT void SetAppHandle_50F165E61988(intptr_t handle) {
    if (!g_handleTaken) {
        g_ownAppHandle = kwo::GetAppHandle();
        g_handleTaken = true;
    }
    kwo::SetAppHandle(handle);
}

// The factory is found through the process-wide class; the value is not needed.
KWO_EXPORT void SetServiceFactory_50F165E61988(intptr_t) {}
