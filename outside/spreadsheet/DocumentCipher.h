#pragma once
// The ciphers and digests of encrypted workbooks, over OpenSSL: RC4 (from OpenSSL's legacy provider, in
// a library context of this unit's own, so that the rest of the program keeps the default one), AES
// without padding, and the digests by name. None of them keeps a secret: the keys are the format's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwo::xl {

// The digest "MD5", "SHA1", "SHA256", "SHA384" or "SHA512" of the bytes; nothing for another name.
std::optional<std::string> Digest(std::string_view algorithm, std::string_view data);

// An RC4 key stream. Broken() when the cipher is not available; it then leaves the bytes as they are.
class Rc4 {
  public:
    explicit Rc4(std::string_view key);
    ~Rc4();
    Rc4(const Rc4&) = delete;
    Rc4& operator=(const Rc4&) = delete;

    bool Broken() const { return ctx_ == nullptr; }
    // XORs the next bytes of the key stream into the bytes.
    void Apply(char* data, size_t size);
    void Skip(size_t size);

  private:
    void* ctx_ = nullptr;  // EVP_CIPHER_CTX
};

// AES in CBC mode with the IV, or ECB when the IV is empty, of a key of 16, 24 or 32 bytes; the data a
// whole number of 16-byte blocks. Nothing when that is not so.
std::optional<std::string> AesDecrypt(std::string_view key, std::string_view iv, std::string_view data);
std::optional<std::string> AesEncrypt(std::string_view key, std::string_view iv, std::string_view data);

// The encryption header of the CryptoAPI form, in binary documents and in packages alike: its size (4
// bytes at `at`), the header of that size (flags, extra size, cipher, digest, key bits, ...), then the
// verifier. Nothing when the size does not fit.
struct CryptoHeader {
    uint32_t cipher = 0;
    uint32_t digest = 0;
    uint32_t keyBits = 0;
    std::string_view verifier;
};
std::optional<CryptoHeader> ReadCryptoHeader(std::string_view bytes, size_t at);

// Base64 as the XML of the format carries bytes; nothing for a text that is none.
std::optional<std::string> Base64Decode(std::string_view text);
std::string Base64Encode(std::string_view bytes);

}  // namespace kwo::xl
