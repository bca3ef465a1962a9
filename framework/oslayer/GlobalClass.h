#pragma once
// A process-wide registry of named records, in place of global window classes: a library registers a
// record under a class name, and every module of the process finds it by that name.

#define KWO_OS_EXPORT extern "C" __attribute__((visibility("default")))

// False when the name is already registered (the first registration stays).
KWO_OS_EXPORT bool KwoRegisterGlobalClass(const char* name, void* record);
// Removes the name only when it still holds `record`.
KWO_OS_EXPORT void KwoUnregisterGlobalClass(const char* name, void* record);
// The record registered under the name, or null.
KWO_OS_EXPORT void* KwoFindGlobalClass(const char* name);
