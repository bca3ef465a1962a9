#include "framework/corehub/SecretText.h"

#include <openssl/evp.h>

#include <vector>

namespace kwo {

namespace {

std::string ToBase64(const std::string& bytes) {
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

bool FromBase64(const std::string& text, std::string& bytes) {
    if (text.empty() || text.size() % 4 != 0)
        return false;
    std::vector<unsigned char> out(3 * (text.size() / 4) + 1);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0)
        return false;
    size_t len = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        --len;
    bytes.assign(reinterpret_cast<const char*>(out.data()), len);
    return true;
}

}  // namespace

bool ProtectText(IBaseFuncs& funcs, const std::string& key, const std::string& plain,
                 std::string& protectedText) {
    std::string encrypted;
    if (!funcs.EncryptText(plain, 0, key, encrypted))
        return false;
    protectedText = ToBase64(encrypted);
    return true;
}

bool RevealText(IBaseFuncs& funcs, const std::string& key, const std::string& protectedText,
                std::string& plain) {
    std::string encrypted;
    if (!FromBase64(protectedText, encrypted))
        return false;
    return funcs.DecryptText(encrypted, 0, key, plain);
}

}  // namespace kwo
