#include "transport/BureauScheme.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>
#include <utility>

#include "framework/core/HexText.h"
#include "framework/services/BaseFuncsIntf.h"
#include "transport/NetUtils.h"

namespace kwo::bureau {

std::string SignedPath(std::string_view url) {
    size_t at = url.find("/dkdj/");
    return std::string(at == std::string_view::npos ? url : url.substr(at));
}

std::string RequestStringToSign(const std::string& digest, const std::string& date, std::string_view url,
                                const std::string& sequenceId) {
    return "POST\n" + digest + "\n" + kJsonType + "\n" + date + "\n" + SignedPath(url) + "\n" + sequenceId;
}

std::string AnswerStringToSign(const std::string& digest, const std::string& date,
                               const std::string& sequenceId) {
    return "ANSWER\n" + digest + "\n" + kJsonType + "\n" + date + "\n" + sequenceId;
}

std::string HmacSha256Base64(std::string_view key, std::string_view text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &len))
        throw std::runtime_error("计算请求签名失败。");
    return EncodeBase64Line(std::string_view(reinterpret_cast<const char*>(mac), len));
}

std::string ContentDigestOf(IBaseFuncs& base, std::string_view json) {
    return base.ContentDigest(EncodeBase64Line(json));
}

std::string Authorization(const std::string& clientId, const std::string& signature) {
    return clientId + ":" + signature;
}

bool CheckAuthorization(const std::string& authorization, const std::string& clientId, std::string_view key,
                        std::string_view stringToSign) {
    std::string expected = Authorization(clientId, HmacSha256Base64(key, stringToSign));
    return authorization.size() == expected.size() &&
           CRYPTO_memcmp(authorization.data(), expected.data(), expected.size()) == 0;
}

std::string AnswerSignature(IBaseFuncs& base, std::string_view key, const std::string& data,
                            const std::string& timestamp, const std::string& sequenceId) {
    return HmacSha256Base64(key, AnswerStringToSign(ContentDigestOf(base, data), timestamp, sequenceId));
}

bool VerifyAnswer(IBaseFuncs& base, std::string_view key, const std::string& data,
                  const std::string& timestamp, const std::string& sequenceId, const std::string& signature) {
    std::string expected = AnswerSignature(base, key, data, timestamp, sequenceId);
    return signature.size() == expected.size() &&
           CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

std::string SealBody(IBaseFuncs& base, std::string_view bytes, const std::string& key) {
    std::string gz = base.GZip(std::string(bytes));
    if (gz.empty())
        throw std::runtime_error("压缩请求报文失败：" + base.GetLastErrorText());
    return SealGzipped(base, std::move(gz), key);
}

std::string SealGzipped(IBaseFuncs& base, std::string gz, const std::string& key) {
    std::string sealed;
    bool ok = base.EncryptText(gz, kBodyMode, key, sealed);
    OPENSSL_cleanse(gz.data(), gz.size());
    // Let go before the Base64 is made: a large answer's forms are not held three at once.
    gz = std::string();
    if (!ok)
        throw std::runtime_error(base.GetLastErrorText());
    return EncodeBase64Line(sealed);
}

std::string OpenBody(IBaseFuncs& base, std::string_view body, const std::string& key) {
    std::string gz;
    if (!base.DecryptText(DecodeBase64(body), kBodyMode, key, gz))
        throw std::runtime_error(base.GetLastErrorText());
    std::string plain;
    if (!base.GUnzip(gz, plain))
        throw std::runtime_error("解压缩报文失败：" + base.GetLastErrorText());
    return plain;
}

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    return HexText(std::string_view(reinterpret_cast<const char*>(digest), size), HexCase::Lower);
}

}  // namespace kwo::bureau
