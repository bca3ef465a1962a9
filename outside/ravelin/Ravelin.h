#pragma once
// The C entry points of the service library. The host calls InitServiceFactory once at start and
// UnServiceFactory at its end; modules reach the factory through the process-wide class
// KWO_RAVELIN_CLASS (RavelinLocator), never through these.

#include <cstdint>

#include "framework/core/Interface.h"
#include "framework/services/ServiceFactoryIntf.h"

#define RAVELIN_EXPORT extern "C" __attribute__((visibility("default")))

// Creates the process's factory under the context name (null or empty: "Default"), registers the
// library's own services and publishes the locator record. True when the factory runs, also when it
// already did; false (with a message on stderr) when the locator class cannot be registered.
RAVELIN_EXPORT bool InitServiceFactory(const char* contextName);
// Shuts the factory down (ServiceFactory::Shutdown), withdraws the locator and frees the factory.
// False when none ran.
RAVELIN_EXPORT bool UnServiceFactory();
// The factory, null before InitServiceFactory; no reference is added.
RAVELIN_EXPORT kwo::IServiceFactory* ServiceFactory();
// The releaser of the locator record: the same as UnServiceFactory.
RAVELIN_EXPORT void FreeServiceFactory();

// Service classes of the host program itself, found by CreateService before those of the modules.
// `creator` hands out one reference. False without a factory.
RAVELIN_EXPORT bool RavelinRegisterServiceClass(const char* classKey, kwo::IInterface* (*creator)());
RAVELIN_EXPORT void RavelinUnregisterServiceClass(const char* classKey);
// The application handle passed to every module loaded from now on (SetAppHandle_50F165E61988).
RAVELIN_EXPORT void RavelinSetAppHandle(intptr_t handle);
