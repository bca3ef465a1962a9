#include "framework/core/Base64.h"

#include <openssl/evp.h>

namespace kwo {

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

// A line break follows every full line, the last one too.
std::string Encode(std::string_view bytes, size_t lineLength) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(n < 0 ? 0 : n));
    if (!lineLength)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / lineLength * 2);
    for (size_t at = 0; at < text.size(); at += lineLength) {
        out.append(text, at, lineLength);
        if (at + lineLength <= text.size())
            out += "\r\n";
    }
    return out;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    return Encode(bytes, 76);
}

std::string EncodeBase64Line(std::string_view bytes) {
    return Encode(bytes, 0);
}

std::string DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned acc = 0;
    int n = 0;
    for (char c : text) {
        if (c == '=') {
            // The group ends here: what it holds so far is complete bytes.
            if (n == 2)
                out += static_cast<char>(acc >> 4 & 0xFF);
            else if (n == 3) {
                out += static_cast<char>(acc >> 10 & 0xFF);
                out += static_cast<char>(acc >> 2 & 0xFF);
            }
            acc = 0;
            n = 0;
            continue;
        }
        int v = ValueOf(c);
        if (v < 0)
            continue;
        acc = acc << 6 | static_cast<unsigned>(v);
        if (++n == 4) {
            out += static_cast<char>(acc >> 16 & 0xFF);
            out += static_cast<char>(acc >> 8 & 0xFF);
            out += static_cast<char>(acc & 0xFF);
            acc = 0;
            n = 0;
        }
    }
    if (n == 2)
        out += static_cast<char>(acc >> 4 & 0xFF);
    else if (n == 3) {
        out += static_cast<char>(acc >> 10 & 0xFF);
        out += static_cast<char>(acc >> 2 & 0xFF);
    }
    return out;
}

int DecodeBase64Checked(std::string_view text, std::string& bytes) {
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

}  // namespace kwo
