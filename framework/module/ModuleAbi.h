#pragma once
// The C entry points every module exports, and what the service library may rely on from them.
// No exception ever leaves one of them.

#include <cstddef>
#include <cstdint>

#include "framework/core/Interface.h"

#define KWO_EXPORT extern "C" __attribute__((visibility("default")))

// Creates a new service object; the caller receives one reference (Ref<>::Adopt it).
using KwoServiceCreator = kwo::IInterface* (*)();

// Export names, looked up with dlsym by the service library.
#define KWO_EXPORT_GET_SERVICE_CLASS "GetServiceClass_50F165E61988"
#define KWO_EXPORT_SERVICES_INIT "ServicesInit_50F165E61988"
#define KWO_EXPORT_SERVICES_FINAL "ServicesFinal_50F165E61988"
#define KWO_EXPORT_SET_APP_HANDLE "SetAppHandle_50F165E61988"
#define KWO_EXPORT_SET_SERVICE_FACTORY "SetServiceFactory_50F165E61988"
#define KWO_EXPORT_MODULE_MANIFEST "ModuleManifest_50F165E61988"

// The creator registered under a service name (a braced GUID text); null when absent, with the reason
// written into `message` (NUL-terminated, at most messageSize bytes).
using KwoGetServiceClassFn = KwoServiceCreator (*)(const char* name, char* message, size_t messageSize);
// Runs the module's init callbacks in order; `params` is a parameter text whose SERVICEDLL value is the
// module's path.
using KwoServicesInitFn = void (*)(const char* params);
// Runs the module's final callbacks from the last to the first.
using KwoServicesFinalFn = void (*)();
using KwoSetAppHandleFn = void (*)(intptr_t handle);
using KwoSetServiceFactoryFn = void (*)(intptr_t value);
// The text of the module's manifest (outside/ravelin/ModuleManifest.h); a module without one says
// nothing of what it provides and needs.
using KwoModuleManifestFn = const char* (*)();
