#pragma once
// A factory service got through a module's cache cell (CacheCell.h) by callers that want null, not an
// exception, when it cannot be had.

#include "framework/accessors/CacheCell.h"

namespace kwo {

// GetCachedService through the cache cell of I; null, with the reason traced after `tag`, when it
// cannot be had.
template <class I>
Ref<I> ObtainCachedService(const char* failureText, const char* tag) noexcept {
    static CacheCell<I> cell;
    return ObtainCachedService(cell, failureText, tag);
}

}  // namespace kwo
