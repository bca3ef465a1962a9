#include "platform/Base64.h"

#include <openssl/evp.h>

namespace kwo::stage {

namespace {

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

bool TBase64::Encode(const std::string& bytes, std::string& text) {
    text.assign(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return n < 0;
}

int TBase64::Decode(const std::string& text, std::string& bytes) {
    bytes.clear();
    std::string filtered;
    for (char c : text)
        if (c == '=' || ValueOf(c) >= 0)
            filtered += c;
    if (filtered.size() % 4 != 0)
        return 3;
    for (size_t g = 0; g < filtered.size(); g += 4) {
        const bool last = g + 4 == filtered.size();
        const char* q = filtered.data() + g;
        if (q[0] == '=' || q[1] == '=')
            return 2;
        if (q[2] == '=' && (!last || q[3] != '='))
            return !last ? 4 : 5;
        if (q[3] == '=' && !last)
            return 4;
        int v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = q[i] == '=' ? 0 : ValueOf(q[i]);
        unsigned triple = static_cast<unsigned>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        bytes += static_cast<char>(triple >> 16 & 0xFF);
        if (q[2] != '=')
            bytes += static_cast<char>(triple >> 8 & 0xFF);
        if (q[3] != '=')
            bytes += static_cast<char>(triple & 0xFF);
    }
    return 0;
}

}  // namespace kwo::stage
