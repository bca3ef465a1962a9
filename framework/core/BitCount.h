#pragma once
// The number of bits set in a word, worked out in a few inline steps. std::popcount is a call into the
// compiler's runtime on a build for every x86-64 machine (the instruction is not assumed), and the
// compact records count their masks on every read of an amount.

#include <cstddef>
#include <cstdint>

namespace kwo {

constexpr size_t BitCount(uint64_t w) {
    w -= (w >> 1) & 0x5555555555555555ULL;
    w = (w & 0x3333333333333333ULL) + ((w >> 2) & 0x3333333333333333ULL);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<size_t>((w * 0x0101010101010101ULL) >> 56);
}

}  // namespace kwo
