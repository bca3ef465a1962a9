#pragma once
// The sixth C entry point of a view module, beside the five of every module (ModuleAbi.h): the frame
// asks it for the screen of a function code.

#include <cstdint>

#define KWO_EXPORT_INTERNAL_VIEW_CENTER "InternalViewCenter"

// Creates the screen of `code` (NUL-terminated) with the parameter text `params` ("key=value;...") and
// answers its window handle (ViewEmbedding.h), or -1 when no screen was opened. `host` is the frame's
// window handle; screens do not use it. Never throws.
using KwoInternalViewCenterFn = intptr_t (*)(intptr_t host, const char* code, const char* params);
