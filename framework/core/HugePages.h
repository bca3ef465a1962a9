#pragma once
// Memory for a large array read at random places, such as a hash index over a million records: from a
// mapping of its own, which the system is asked to back with huge pages. With ordinary pages each
// read of such an array is also a miss of the processor's page translations once the array outgrows
// what they cover (a few megabytes); with huge pages a few entries cover it. Smaller arrays come from
// the ordinary heap.

#include <cstddef>
#include <memory>
#include <new>

namespace kwo {

// Room for `bytes`, zeroed when mapped; null when the system gives none (the caller throws).
void* MapHugePages(size_t bytes);
// Gives back what MapHugePages returned for the same `bytes`.
void UnmapHugePages(void* at, size_t bytes);
// Whether an array of `bytes` is mapped on its own rather than taken from the heap.
bool WorthHugePages(size_t bytes);

// A standard allocator that maps large arrays with MapHugePages.
template <class T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (!WorthHugePages(bytes))
            return std::allocator<T>().allocate(n);
        void* at = MapHugePages(bytes);
        if (!at)
            throw std::bad_alloc();
        return static_cast<T*>(at);
    }

    void deallocate(T* at, size_t n) {
        const size_t bytes = n * sizeof(T);
        if (WorthHugePages(bytes))
            UnmapHugePages(at, bytes);
        else
            std::allocator<T>().deallocate(at, n);
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace kwo
