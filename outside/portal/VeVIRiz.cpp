// The portal IO library "VeVIRiz.so": the portal's login token. The portal's account is a setting:
// KWO_PORTAL_USER (default "admin") and KWO_PORTAL_PASSWORD (default "908172"). A token is a new
// random text of 32 hexadecimal digits per login.

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#define VEVIRIZ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr size_t kTokenBufferSize = 10240;

std::string Setting(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v && *v ? std::string(v) : std::string(fallback);
}

// Compared in constant time, so that the answer time tells nothing of the password.
bool Same(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

VEVIRIZ_EXPORT bool GetLoginToken(const char* user, const char* password, const char*, char* token) {
    if (!user || !password || !token)
        return false;
    if (!Same(user, Setting("KWO_PORTAL_USER", "admin")) ||
        !Same(password, Setting("KWO_PORTAL_PASSWORD", "908172")))
        return false;
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return false;
    static const char* hex = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    std::memcpy(token, text.c_str(), std::min(text.size() + 1, kTokenBufferSize));
    return true;
}
