#include "framework/core/BitCount.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

TEST(BitCountTest, CountsAsTheStandardDoes) {
    static_assert(kwo::BitCount(0) == 0 && kwo::BitCount(~uint64_t{0}) == 64);
    std::mt19937_64 random(2026);
    for (int i = 0; i < 2000; ++i) {
        // Words of every density: a few bits, most bits, and random ones.
        const uint64_t word = i % 3 == 0   ? random() & random() & random()
                              : i % 3 == 1 ? random() | random() | random()
                                           : random();
        EXPECT_EQ(kwo::BitCount(word), static_cast<size_t>(std::popcount(word))) << word;
    }
    for (int bit = 0; bit < 64; ++bit) {
        EXPECT_EQ(kwo::BitCount(uint64_t{1} << bit), 1u) << bit;
        EXPECT_EQ(kwo::BitCount((uint64_t{1} << bit) - 1), static_cast<size_t>(bit)) << bit;
    }
}

}  // namespace
