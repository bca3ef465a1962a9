// The otpguard module: the crypt manager's C entry points and the ICryptPlugin class, both over one
// route. The module keeps what InitCrypt read and the current packaging object between calls.

#include <cstdint>

#include "auth/common/CryptExports.h"
#include "auth/otpguard/Otpguard.h"
#include "framework/module/ServiceRegistry.h"

namespace {

using namespace kwo::auth;

OtpguardState& State() {
    static OtpguardState state;
    return state;
}

void RegisterClasses() {
    kwo::RegisterServiceClass(TOtpguardCrypt::kClassKey, kwo::CreatorOf<TOtpguardCrypt>());
}

void UnregisterClasses() {
    State().current.reset();
    kwo::UnregisterServiceClass(TOtpguardCrypt::kClassKey);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace

KWO_CRYPT_EXPORT bool InitCrypt(uint32_t, char** params) {
    try {
        ReadOtpguardParams(ReadParams(TextOf(params)), State());
    } catch (...) {
    }
    return true;
}

KWO_CRYPT_EXPORT bool Encrypt(char** params) {
    return EncryptExport(
        TextOf(params), false,
        [](const std::string& source, const std::string& target, int kind, std::string& message) {
            return OtpguardEncrypt(State(), source, target, kind, message);
        });
}

KWO_CRYPT_EXPORT bool Decrypt(char** params) {
    return DecryptExport(TextOf(params), false);
}

KWO_CRYPT_EXPORT bool FinalCrypt(uint32_t) {
    State().current.reset();
    return true;
}
KWO_CRYPT_STUBS(false, false)
