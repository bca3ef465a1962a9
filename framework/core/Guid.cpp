#include "framework/core/Guid.h"

#include <openssl/rand.h>

#include <cstdio>

namespace kwo {

std::optional<Guid> Guid::TryParse(std::string_view text) noexcept {
    try {
        return Parse(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

Guid Guid::New() {
    Guid g;
    if (RAND_bytes(g.bytes.data(), static_cast<int>(g.bytes.size())) != 1) {
        throw std::runtime_error("no random source for a new GUID");
    }
    g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0F) | 0x40);  // version 4
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // variant 1
    return g;
}

std::string Guid::ToString() const {
    char buf[40];
    const auto& b = bytes;
    std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return buf;
}

}  // namespace kwo
