// The crypto kit "Ormsby.so": block encryption for the platform bridge. Cipher selector 4 is
// triple-DES (DES-EDE3) in CBC mode with PKCS#7 padding: a 24-byte key and an 8-byte initialisation
// vector. Every export answers 0 on success and a non-zero code otherwise:
//   1 bad arguments, 2 unknown cipher selector, 3 output buffer too small, 4 cipher failure.

#include <openssl/evp.h>

#include <memory>

#define ORMSBY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kTripleDesCbc = 4;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

int Run(bool encrypt, int cipher, const unsigned char* key, int keyLen, const unsigned char* iv,
        const unsigned char* data, int dataLen, unsigned char* out, int* outLen) {
    if (!key || !iv || !out || !outLen || dataLen < 0 || (dataLen > 0 && !data))
        return 1;
    if (cipher != kTripleDesCbc)
        return 2;
    if (keyLen != 24)
        return 1;
    const int capacity = *outLen;
    if (capacity < dataLen + (encrypt ? 8 : 0))
        return 3;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    int n = 0, tail = 0;
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), out, &n, data, dataLen) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out + n, &tail) != 1)
        return 4;
    *outLen = n + tail;
    return 0;
}

}  // namespace

ORMSBY_EXPORT int Qomb_EncryptBlock(const unsigned char* key, int keyLen, const unsigned char* iv, int cipher,
                                    const unsigned char* data, int dataLen, unsigned char* out, int* outLen) {
    return Run(true, cipher, key, keyLen, iv, data, dataLen, out, outLen);
}

ORMSBY_EXPORT int Qomb_DecryptBlock(int cipher, const unsigned char* key, int keyLen, const unsigned char* iv,
                                    unsigned char* out, int* outLen, const unsigned char* data, int dataLen) {
    return Run(false, cipher, key, keyLen, iv, data, dataLen, out, outLen);
}
