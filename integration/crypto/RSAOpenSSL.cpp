#include "integration/crypto/RSAOpenSSL.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <memory>

namespace kwo::payroll {

namespace {

struct BioFree {
    void operator()(BIO* b) const { BIO_free_all(b); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct KeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

std::string OpenSslErrors() {
    std::string out;
    char line[256];
    while (unsigned long code = ERR_get_error()) {
        ERR_error_string_n(code, line, sizeof line);
        out += line;
        out += "\n";
    }
    return out;
}

// 00 02 PS 00 M: PS random non-zero bytes, its last eight 0x03.
bool BuildBlock(std::string_view text, size_t size, std::string& block) {
    if (size < 11 || text.size() > size - 11)
        return false;
    const size_t psLength = size - 3 - text.size();
    block.assign(size, '\0');
    block[1] = 2;
    auto* ps = reinterpret_cast<unsigned char*>(block.data() + 2);
    if (RAND_bytes(ps, static_cast<int>(psLength)) != 1)
        return false;
    for (size_t i = 0; i < psLength; ++i) {
        while (ps[i] == 0)
            if (RAND_bytes(ps + i, 1) != 1)
                return false;
    }
    for (size_t i = psLength - 8; i < psLength; ++i)
        ps[i] = 3;
    block.replace(3 + psLength, text.size(), text);
    return true;
}

}  // namespace

std::string Base64Lines(std::string_view bytes) {
    std::unique_ptr<BIO, BioFree> chain(BIO_push(BIO_new(BIO_f_base64()), BIO_new(BIO_s_mem())));
    if (!chain || BIO_write(chain.get(), bytes.data(), static_cast<int>(bytes.size())) < 0 ||
        BIO_flush(chain.get()) != 1)
        return {};
    char* data = nullptr;
    const long size = BIO_get_mem_data(BIO_next(chain.get()), &data);
    return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

bool RSAStringEncrypt(std::string_view text, std::string_view publicKeyPem, std::string& encrypted,
                      std::string& message) {
    ERR_clear_error();
    message.clear();
    std::unique_ptr<BIO, BioFree> in(
        BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())));
    std::unique_ptr<EVP_PKEY, KeyFree> key(in ? PEM_read_bio_PUBKEY(in.get(), nullptr, nullptr, nullptr)
                                              : nullptr);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        message = OpenSslErrors();
        if (message.empty())
            message = "no RSA public key\n";
        return false;
    }
    const size_t size = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
    std::string block;
    if (!BuildBlock(text, size, block)) {
        message = "data too large for key size\n";
        return false;
    }
    std::unique_ptr<EVP_PKEY_CTX, KeyCtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    std::string out(size, '\0');
    size_t outSize = out.size();
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outSize,
                         reinterpret_cast<const unsigned char*>(block.data()), block.size()) != 1 ||
        outSize < 1) {
        message = OpenSslErrors();
        return false;
    }
    out.resize(outSize);
    encrypted = Base64Lines(out);
    message = "String has been crypted, then base64 encoded.\n";
    return true;
}

}  // namespace kwo::payroll
