// The software-certificate stand-in for the area's certificate library. The opened key and certificate
// are the library's own state between CAInit and unloading; calls come from one thread.

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "outside/thurlow/ThurlowIntf.h"

#define THURLOW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using kwo::thurlow::kThurlowBufferSize;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};

struct State {
    std::string file;
    std::string password;
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertFree> cert;
};

State& Current() {
    static State state;
    return state;
}

void Forget(State& s) {
    s.key.reset();
    s.cert.reset();
}

std::string Base64(const unsigned char* bytes, int length) {
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, length);
    out.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return out;
}

bool Sign(EVP_PKEY* key, const std::string& text, std::string& signature) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t length = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1)
        return false;
    std::string raw(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(raw.data()), &length,
                       reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
        return false;
    signature = Base64(reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(length));
    return true;
}

}  // namespace

THURLOW_EXPORT int ThurlowSelect(const char* p12File, const char* password) {
    State& s = Current();
    Forget(s);
    s.file = p12File ? p12File : "";
    s.password = password ? password : "";
    return 0;
}

THURLOW_EXPORT int CAInit(const char*, uint32_t) {
    State& s = Current();
    Forget(s);
    if (s.file.empty())
        return 1;
    FILE* f = std::fopen(s.file.c_str(), "rb");
    if (!f)
        return 2;
    PKCS12* p12 = d2i_PKCS12_fp(f, nullptr);
    std::fclose(f);
    if (!p12)
        return 2;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    const int parsed = PKCS12_parse(p12, s.password.c_str(), &key, &cert, nullptr);
    PKCS12_free(p12);
    s.key.reset(key);
    s.cert.reset(cert);
    if (parsed != 1)
        return 2;
    if (!s.key || !s.cert) {
        Forget(s);
        return 3;
    }
    return 0;
}

THURLOW_EXPORT int UseThurlow(const char* challenge, char* out1, char* out2, char*) {
    State& s = Current();
    if (!s.key || !s.cert)
        return 1;
    std::string signature;
    if (!Sign(s.key.get(), challenge ? challenge : "", signature))
        return 2;
    unsigned char* der = nullptr;
    const int length = i2d_X509(s.cert.get(), &der);
    if (length <= 0)
        return 2;
    const std::string cert = Base64(der, length);
    OPENSSL_free(der);
    if (signature.size() >= kThurlowBufferSize || cert.size() >= kThurlowBufferSize || !out1 || !out2)
        return 4;
    std::memcpy(out1, signature.c_str(), signature.size() + 1);
    std::memcpy(out2, cert.c_str(), cert.size() + 1);
    return 0;
}
