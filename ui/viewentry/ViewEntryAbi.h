#pragma once
// The sixth C entry point of a view module, beside the five of every module (ModuleAbi.h): the frame
// asks it for the screen of a function code. A seventh lists the codes the module answers, so that an
// installation can be checked for screens nothing opens.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#define KWO_EXPORT_INTERNAL_VIEW_CENTER "InternalViewCenter"

// Creates the screen of `code` (NUL-terminated) with the parameter text `params` ("key=value;...") and
// answers its window handle (ViewEmbedding.h), or -1 when no screen was opened. `host` is the frame's
// window handle; screens do not use it. Never throws.
using KwoInternalViewCenterFn = intptr_t (*)(intptr_t host, const char* code, const char* params);

#define KWO_EXPORT_INTERNAL_VIEW_CODES "InternalViewCodes"

// Writes the function codes of the module's table, in table order, each followed by "|", NUL-terminated
// into `buffer` when they fit in `capacity` bytes; answers the bytes they need with the NUL (nothing is
// written when that is more than `capacity`). Never throws.
using KwoInternalViewCodesFn = size_t (*)(char* buffer, size_t capacity);

namespace kwo::ui {

// The answer of InternalViewCodes for `codes` ("code|code|").
inline size_t CopyViewCodes(const std::string& codes, char* buffer, size_t capacity) noexcept {
    if (buffer && codes.size() < capacity)
        std::memcpy(buffer, codes.c_str(), codes.size() + 1);
    return codes.size() + 1;
}

}  // namespace kwo::ui
