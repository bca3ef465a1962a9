#pragma once
// The cryptography of the base functions, over OpenSSL. Every function throws std::runtime_error with a
// message for the user when it fails.

#include <array>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct evp_mac_ctx_st;  // OpenSSL's EVP_MAC_CTX

namespace kwo::ravelin {

// The keys stretched from key texts, kept for the few texts a process uses again and again (the
// bureau's message key, a file key): stretching a text is slow on purpose, against guessing it, and
// every message under the same text would pay for it anew. The texts are not kept, only their digests;
// the keys are wiped when dropped. Safe for several threads.
class StretchedKeys {
  public:
    using Key = std::array<unsigned char, 32>;
    StretchedKeys() = default;
    ~StretchedKeys();
    StretchedKeys(const StretchedKeys&) = delete;
    StretchedKeys& operator=(const StretchedKeys&) = delete;

    // The key of the text for the mode, stretched now when not kept; throws for an empty text.
    Key Of(std::string_view keyText, int mode);

  private:
    struct Kept {
        std::string digest;
        int mode;
        Key key;
    };
    static constexpr size_t kKept = 8;

    std::mutex mutex_;
    std::vector<Kept> kept_;  // the last used first
};

// Authenticated encryption of a byte text (layout in BaseFuncsIntf.h); mode 0 or 1. With `keys` the
// key is taken from them, else stretched from the text for this call alone.
std::string EncryptBytes(std::string_view plain, int mode, std::string_view keyText,
                         StretchedKeys* keys = nullptr);
// The same layout as EncryptBytes, read from `in` and handed to `write` a piece at a time, so that a
// large file never sits in memory whole.
void EncryptStream(std::istream& in, const std::function<void(std::string_view)>& write, int mode,
                   std::string_view keyText, StretchedKeys* keys = nullptr);
// Throws when the key is wrong, the text was changed or was made in another mode.
std::string DecryptBytes(std::string_view encrypted, int mode, std::string_view keyText,
                         StretchedKeys* keys = nullptr);

std::string HmacSha256(std::string_view key, std::string_view data);

// HMAC-SHA256 under one key whose schedule is made once, for many short texts (row ids). One object
// serves one thread at a time.
class PreparedHmacSha256 {
  public:
    explicit PreparedHmacSha256(std::string_view key);
    ~PreparedHmacSha256();
    PreparedHmacSha256(const PreparedHmacSha256&) = delete;
    PreparedHmacSha256& operator=(const PreparedHmacSha256&) = delete;

    const std::string& Key() const { return key_; }
    // The same bytes as HmacSha256(Key(), data).
    std::string Mac(std::string_view data);

  private:
    std::string key_;
    ::evp_mac_ctx_st* ctx_ = nullptr;
};
std::string Sha256(std::string_view data);
std::string Base64(std::string_view bytes);
std::string RandomBytes(size_t count);
std::string HexUpper(std::string_view bytes);
// Same length and bytes, in time independent of where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace kwo::ravelin
