#include "framework/core/LegacyCipher.h"

#include <openssl/provider.h>

namespace kwo {

namespace {

// The legacy provider in a library context of its own with one of its ciphers.
struct Legacy {
    OSSL_LIB_CTX* ctx = nullptr;
    OSSL_PROVIDER* provider = nullptr;
    EVP_CIPHER* cipher = nullptr;
    explicit Legacy(const char* name) {
        ctx = OSSL_LIB_CTX_new();
        if (!ctx)
            return;
        provider = OSSL_PROVIDER_load(ctx, "legacy");
        if (provider)
            cipher = EVP_CIPHER_fetch(ctx, name, nullptr);
    }
    ~Legacy() {
        EVP_CIPHER_free(cipher);
        if (provider)
            OSSL_PROVIDER_unload(provider);
        OSSL_LIB_CTX_free(ctx);
    }
};

}  // namespace

const EVP_CIPHER* LegacyDesEcb() {
    static const Legacy des("DES-ECB");
    return des.cipher;
}

const EVP_CIPHER* LegacyRc4() {
    static const Legacy rc4("RC4");
    return rc4.cipher;
}

}  // namespace kwo
