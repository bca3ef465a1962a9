#include "framework/core/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Cells = std::vector<uint64_t, kwo::HugePageAllocator<uint64_t>>;

// An array grown across the size at which it is mapped on its own and back keeps every value, and its
// mapping starts on a huge page's boundary (the system backs only whole aligned huge pages).
TEST(HugePagesTest, AnArrayKeepsItsValuesAsItGrowsPastTheMappedSizeAndShrinks) {
    const size_t mappedFrom = (size_t{2} << 20) / sizeof(uint64_t);
    for (const size_t last : {mappedFrom - 1, mappedFrom, mappedFrom + 1, 3 * mappedFrom + 7}) {
        Cells cells;
        for (size_t i = 0; i < last; ++i)
            cells.push_back(i * 2654435761u);
        if (kwo::WorthHugePages(cells.capacity() * sizeof(uint64_t))) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(cells.data()) % (size_t{2} << 20), 0u) << last;
        }
        Cells copy = cells;
        cells.resize(10);
        cells.shrink_to_fit();
        ASSERT_EQ(copy.size(), last);
        for (size_t i = 0; i < last; ++i)
            ASSERT_EQ(copy[i], i * 2654435761u) << last << ", at " << i;
        for (size_t i = 0; i < cells.size(); ++i)
            ASSERT_EQ(cells[i], i * 2654435761u) << last << ", at " << i;
    }
}

}  // namespace
