#include "outside/halvard/RsaProcessor.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "framework/core/Paths.h"

namespace halvard {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

std::unique_ptr<EVP_PKEY, KeyFree> LoadPublicKey(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        throw std::runtime_error("未找到RSA公钥文件：" + file);
    EVP_PKEY* key = PEM_read_PUBKEY(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    if (!key)
        throw std::runtime_error("RSA公钥文件格式不正确：" + file);
    return std::unique_ptr<EVP_PKEY, KeyFree>(key);
}

std::string Base64(const unsigned char* data, size_t size) {
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

std::string RSAPublicKeyFile() {
    if (const char* v = std::getenv("KWO_RSA_PUBLIC_KEY_FILE"); v && *v)
        return v;
    return (kwo::ProgramFolder() / "resources" / "Keys" / "RSAPublicKey.pem").string();
}

std::string RSAStringEncrypt(const std::string& plain) {
    auto key = LoadPublicKey(RSAPublicKeyFile());
    std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) <= 0)
        throw std::runtime_error("RSA加密初始化失败。");
    // OAEP with SHA-256 takes at most the key's size less 66 bytes.
    const size_t keyBytes = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
    if (keyBytes < 66 || plain.size() > keyBytes - 66)
        throw std::runtime_error("待加密文本过长，RSA加密最多" +
                                 std::to_string(keyBytes < 66 ? 0 : keyBytes - 66) + "字节。");
    size_t outLen = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, plain.size()) <= 0)
        throw std::runtime_error("RSA加密失败。");
    std::string cipher(outLen, '\0');
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &outLen, in,
                         plain.size()) <= 0)
        throw std::runtime_error("RSA加密失败。");
    return Base64(reinterpret_cast<const unsigned char*>(cipher.data()), outLen);
}

const std::vector<TRSAProcessor::Method>& TRSAProcessor::PublishedMethods() const {
    static const std::vector<Method> methods = {
        {"RSAStringEncrypt",
         [](TPublishedObject&, const kwo::pipe::TDataHeader&, std::string_view stream, std::string& answer) {
             kwo::pipe::TRSAEncData request;
             size_t pos = 0;
             if (!kwo::pipe::ReadRecord(stream, pos, request))
                 throw std::runtime_error(kIncompleteRequestDataText);
             kwo::pipe::TRSAEncData result;
             result.second = RSAStringEncrypt(request.second);
             answer.clear();
             kwo::pipe::WriteRecord(answer, result);
         },
         true},
    };
    return methods;
}

}  // namespace halvard
