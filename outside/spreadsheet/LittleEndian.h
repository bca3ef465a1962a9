#pragma once
// Numbers in the byte order of the old binary formats. The caller checks that the bytes are there.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kwo::xl {

inline uint16_t LeU16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}
inline uint32_t LeU32(std::string_view b, size_t at) {
    return LeU16(b, at) | static_cast<uint32_t>(LeU16(b, at + 2)) << 16;
}
inline uint64_t LeU64(std::string_view b, size_t at) {
    return LeU32(b, at) | static_cast<uint64_t>(LeU32(b, at + 4)) << 32;
}
inline double LeF64(std::string_view b, size_t at) {
    uint64_t bits = LeU64(b, at);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace kwo::xl
