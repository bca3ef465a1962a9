#pragma once
// A factory service got through a module's cache cell (CacheCell.h) by callers that want null, not an
// exception, when it cannot be had.

#include <string>

#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"

namespace kwo {

// GetCachedService through the cache cell of I; null, with the reason traced after `tag`, when it
// cannot be had.
template <class I>
Ref<I> ObtainCachedService(const char* failureText, const char* tag) noexcept {
    static CacheCell<I> cell;
    try {
        return Ref<I>(GetCachedService(cell.service, failureText));
    } catch (const std::exception& e) {
        TraceError(std::string(tag) + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
