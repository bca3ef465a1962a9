#include "outside/ravelin/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>

#include "framework/core/HexText.h"

namespace kwo::ravelin {

namespace {

constexpr std::string_view kMagic = "KWOE";
constexpr unsigned char kVersion = 1;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kHeaderSize = 4 + 1 + 1 + kNonceSize;
constexpr int kKdfRounds = 60000;

using Key = StretchedKeys::Key;

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

void CheckMode(int mode) {
    if (mode != 0 && mode != 1)
        throw std::runtime_error("不支持的加密方式：" + std::to_string(mode));
}

Key StretchKey(std::string_view keyText, int mode) {
    if (keyText.empty())
        throw std::runtime_error("加密密钥不能为空。");
    // The salt is fixed so that the same key text opens the file anywhere; the random nonce keeps two
    // encryptions of the same content apart.
    std::string salt = "kwo-withholding/encrypt/mode" + std::to_string(mode);
    Key key{};
    if (PKCS5_PBKDF2_HMAC(keyText.data(), static_cast<int>(keyText.size()), Bytes(salt),
                          static_cast<int>(salt.size()), kKdfRounds, EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1)
        throw std::runtime_error("生成加密密钥失败。");
    return key;
}

Key DeriveKey(std::string_view keyText, int mode, StretchedKeys* keys) {
    return keys ? keys->Of(keyText, mode) : StretchKey(keyText, mode);
}

CipherCtx NewCtx() {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw std::runtime_error("加密组件初始化失败。");
    return ctx;
}

}  // namespace

StretchedKeys::~StretchedKeys() {
    for (Kept& kept : kept_)
        OPENSSL_cleanse(kept.key.data(), kept.key.size());
}

StretchedKeys::Key StretchedKeys::Of(std::string_view keyText, int mode) {
    if (keyText.empty())
        return StretchKey(keyText, mode);  // throws
    const std::string digest = Sha256(keyText);
    {
        std::lock_guard lock(mutex_);
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->mode == mode && ConstantTimeEquals(it->digest, digest)) {
                std::rotate(kept_.begin(), it, it + 1);
                return kept_.front().key;
            }
        }
    }
    // Stretched outside the lock: another thread's text need not wait for this one.
    const Key key = StretchKey(keyText, mode);
    std::lock_guard lock(mutex_);
    if (kept_.size() == kKept) {
        OPENSSL_cleanse(kept_.back().key.data(), kept_.back().key.size());
        kept_.pop_back();
    }
    kept_.insert(kept_.begin(), Kept{digest, mode, key});
    return key;
}

namespace {

// The header (magic, version, mode, nonce) and a cipher keyed for it; the header is authenticated
// with the content.
CipherCtx StartEncryption(int mode, std::string_view keyText, StretchedKeys* keys, std::string& header) {
    CheckMode(mode);
    Key key = DeriveKey(keyText, mode, keys);
    header.assign(kMagic);
    header += static_cast<char>(kVersion);
    header += static_cast<char>(mode);
    header += RandomBytes(kNonceSize);
    CipherCtx ctx = NewCtx();
    int len = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), Bytes(header) + 6) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(header), static_cast<int>(kHeaderSize)) != 1)
        throw std::runtime_error("加密失败。");
    return ctx;
}

// Encrypts `plain` into `out`, which has room for it (GCM writes as many bytes as it reads).
void EncryptPiece(EVP_CIPHER_CTX* ctx, std::string_view plain, unsigned char* out) {
    int len = 0;
    if (!plain.empty() &&
        EVP_EncryptUpdate(ctx, out, &len, Bytes(plain), static_cast<int>(plain.size())) != 1)
        throw std::runtime_error("加密失败。");
}

std::string FinishEncryption(EVP_CIPHER_CTX* ctx) {
    std::string tag(kTagSize, '\0');
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx, Bytes(tag), &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), Bytes(tag)) != 1)
        throw std::runtime_error("加密失败。");
    return tag;
}

}  // namespace

std::string EncryptBytes(std::string_view plain, int mode, std::string_view keyText, StretchedKeys* keys) {
    std::string out;
    CipherCtx ctx = StartEncryption(mode, keyText, keys, out);
    const size_t start = out.size();
    out.resize(start + plain.size());
    EncryptPiece(ctx.get(), plain, Bytes(out) + start);
    out += FinishEncryption(ctx.get());
    return out;
}

void EncryptStream(std::istream& in, const std::function<void(std::string_view)>& write, int mode,
                   std::string_view keyText, StretchedKeys* keys) {
    std::string header;
    CipherCtx ctx = StartEncryption(mode, keyText, keys, header);
    write(header);
    constexpr size_t kChunk = size_t{1} << 20;
    std::string plain(kChunk, '\0');
    std::string cipher(kChunk, '\0');
    while (in) {
        in.read(plain.data(), static_cast<std::streamsize>(kChunk));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0)
            break;
        EncryptPiece(ctx.get(), std::string_view(plain).substr(0, got), Bytes(cipher));
        write(std::string_view(cipher).substr(0, got));
    }
    if (in.bad())
        throw std::runtime_error("读取待加密的文件失败。");
    write(FinishEncryption(ctx.get()));
}

std::string DecryptBytes(std::string_view encrypted, int mode, std::string_view keyText,
                         StretchedKeys* keys) {
    CheckMode(mode);
    if (encrypted.size() < kHeaderSize + kTagSize || encrypted.substr(0, 4) != kMagic)
        throw std::runtime_error("不是加密的文件或内容。");
    if (static_cast<unsigned char>(encrypted[4]) != kVersion)
        throw std::runtime_error("加密内容的版本不受支持。");
    if (static_cast<unsigned char>(encrypted[5]) != mode)
        throw std::runtime_error("加密内容的加密方式不符。");
    Key key = DeriveKey(keyText, mode, keys);
    std::string_view body = encrypted.substr(kHeaderSize, encrypted.size() - kHeaderSize - kTagSize);
    std::string tag(encrypted.substr(encrypted.size() - kTagSize));

    CipherCtx ctx = NewCtx();
    int len = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), Bytes(encrypted) + 6) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(encrypted), static_cast<int>(kHeaderSize)) != 1)
        throw std::runtime_error("解密失败。");
    std::string plain(body.size(), '\0');
    if (!body.empty() &&
        EVP_DecryptUpdate(ctx.get(), Bytes(plain), &len, Bytes(body), static_cast<int>(body.size())) != 1)
        throw std::runtime_error("解密失败。");
    int tail = 0;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), Bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + body.size(), &tail) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        throw std::runtime_error("解密失败：密钥不正确或内容已被修改。");
    }
    return plain;
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    std::string out(EVP_MAX_MD_SIZE, '\0');
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(data), data.size(), Bytes(out),
              &len))
        throw std::runtime_error("计算消息认证码失败。");
    out.resize(len);
    return out;
}

PreparedHmacSha256::PreparedHmacSha256(std::string_view key) : key_(key) {
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    ctx_ = mac ? EVP_MAC_CTX_new(mac) : nullptr;
    EVP_MAC_free(mac);  // the context keeps its own reference
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    if (!ctx_ || EVP_MAC_init(ctx_, Bytes(key_), key_.size(), params) != 1) {
        EVP_MAC_CTX_free(ctx_);
        throw std::runtime_error("计算消息认证码失败。");
    }
}

PreparedHmacSha256::~PreparedHmacSha256() {
    EVP_MAC_CTX_free(ctx_);
}

std::string PreparedHmacSha256::Mac(std::string_view data) {
    std::string out(EVP_MAX_MD_SIZE, '\0');
    size_t len = 0;
    // A null key starts the next MAC under the key given at construction.
    if (EVP_MAC_init(ctx_, nullptr, 0, nullptr) != 1 || EVP_MAC_update(ctx_, Bytes(data), data.size()) != 1 ||
        EVP_MAC_final(ctx_, Bytes(out), &len, out.size()) != 1)
        throw std::runtime_error("计算消息认证码失败。");
    out.resize(len);
    return out;
}

std::string Sha256(std::string_view data) {
    // The algorithm is fetched once and each thread keeps one context: fetching it anew for every
    // digest (as a digest of EVP_sha256() does) costs more than digesting a row's short text.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    thread_local const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    std::string out(32, '\0');
    unsigned int len = 0;
    if (!sha256 || !ctx || EVP_DigestInit_ex2(ctx.get(), sha256, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), Bytes(out), &len) != 1)
        throw std::runtime_error("计算摘要失败。");
    return out;
}

std::string Base64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(Bytes(out), Bytes(bytes), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string RandomBytes(size_t count) {
    std::string out(count, '\0');
    if (count && RAND_bytes(Bytes(out), static_cast<int>(count)) != 1)
        throw std::runtime_error("无法取得随机数。");
    return out;
}

std::string HexUpper(std::string_view bytes) {
    return HexText(bytes);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace kwo::ravelin
