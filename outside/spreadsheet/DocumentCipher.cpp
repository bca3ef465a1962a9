#include "outside/spreadsheet/DocumentCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "framework/core/LegacyCipher.h"
#include "outside/spreadsheet/LittleEndian.h"

namespace kwo::xl {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::optional<std::string> Aes(std::string_view key, std::string_view iv, std::string_view data,
                               int encrypt) {
    const EVP_CIPHER* cipher = nullptr;
    const bool ecb = iv.empty();
    switch (key.size()) {
        case 16:
            cipher = ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
            break;
        case 24:
            cipher = ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
            break;
        case 32:
            cipher = ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
            break;
        default:
            return std::nullopt;
    }
    if ((!ecb && iv.size() != 16) || data.size() % 16 != 0 || data.size() > (size_t{1} << 30))
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    std::string out(data.size() + 16, '\0');
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx ||
        EVP_CipherInit_ex2(ctx.get(), cipher, Bytes(key), ecb ? nullptr : Bytes(iv), encrypt, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), o, &n, Bytes(data), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace

std::optional<std::string> Digest(std::string_view algorithm, std::string_view data) {
    const EVP_MD* md = algorithm == "MD5"      ? EVP_md5()
                       : algorithm == "SHA1"   ? EVP_sha1()
                       : algorithm == "SHA256" ? EVP_sha256()
                       : algorithm == "SHA384" ? EVP_sha384()
                       : algorithm == "SHA512" ? EVP_sha512()
                                               : nullptr;
    if (!md)
        return std::nullopt;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out, &size, md, nullptr) != 1)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out), size);
}

Rc4::Rc4(std::string_view key) {
    const EVP_CIPHER* cipher = LegacyRc4();
    EVP_CIPHER_CTX* ctx = cipher && !key.empty() ? EVP_CIPHER_CTX_new() : nullptr;
    if (!ctx)
        return;
    if (EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, 1, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(key.size())) != 1 ||
        EVP_CipherInit_ex2(ctx, nullptr, Bytes(key), nullptr, 1, nullptr) != 1) {
        EVP_CIPHER_CTX_free(ctx);
        return;
    }
    ctx_ = ctx;
}

Rc4::~Rc4() {
    EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(ctx_));
}

void Rc4::Apply(char* data, size_t size) {
    auto* ctx = static_cast<EVP_CIPHER_CTX*>(ctx_);
    while (ctx && size > 0) {
        const int n = static_cast<int>(std::min<size_t>(size, 1 << 20));
        int done = 0;
        auto* p = reinterpret_cast<unsigned char*>(data);
        if (EVP_CipherUpdate(ctx, p, &done, p, n) != 1)
            return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void Rc4::Skip(size_t size) {
    char scratch[1024];
    while (size > 0) {
        const size_t n = std::min(size, sizeof scratch);
        Apply(scratch, n);
        size -= n;
    }
}

std::optional<std::string> AesDecrypt(std::string_view key, std::string_view iv, std::string_view data) {
    return Aes(key, iv, data, 0);
}

std::optional<std::string> AesEncrypt(std::string_view key, std::string_view iv, std::string_view data) {
    return Aes(key, iv, data, 1);
}

std::optional<CryptoHeader> ReadCryptoHeader(std::string_view bytes, size_t at) {
    if (bytes.size() < at + 4)
        return std::nullopt;
    const uint32_t size = LeU32(bytes, at);
    if (size < 32 || size > bytes.size() - at - 4)
        return std::nullopt;
    const std::string_view header = bytes.substr(at + 4, size);
    return CryptoHeader{LeU32(header, 8), LeU32(header, 12), LeU32(header, 16), bytes.substr(at + 4 + size)};
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            clean += c;
    }
    if (clean.size() % 4 != 0 || clean.size() > (size_t{1} << 30))
        return std::nullopt;
    std::string out(clean.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(clean),
                                  static_cast<int>(clean.size()));
    if (n < 0)
        return std::nullopt;
    size_t size = static_cast<size_t>(n);
    for (size_t i = clean.size(); i > 0 && clean[i - 1] == '=' && size > 0; --i)
        --size;  // the decoder counts the padding as bytes
    out.resize(size);
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

}  // namespace kwo::xl
