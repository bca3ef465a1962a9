#include "framework/core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace kwo {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t Rounded(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

bool WorthHugePages(size_t bytes) {
    return bytes >= kHugePage;
}

void* MapHugePages(size_t bytes) {
    // One huge page more than needed, so that the array can start on a huge page's boundary; the
    // system backs only whole aligned huge pages with huge pages.
    const size_t length = Rounded(bytes) + kHugePage;
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(mapped, aligned - start);
    const uintptr_t end = start + length;
    const uintptr_t used = aligned + Rounded(bytes);
    if (end > used)
        munmap(reinterpret_cast<void*>(used), end - used);
    // Advice only: without huge pages the array works on ordinary ones.
    madvise(reinterpret_cast<void*>(aligned), Rounded(bytes), MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void UnmapHugePages(void* at, size_t bytes) {
    munmap(at, Rounded(bytes));
}

}  // namespace kwo
