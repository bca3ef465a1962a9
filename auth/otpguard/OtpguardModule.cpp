// The otpguard module: the crypt manager's C entry points and the ICryptPlugin class, both over one
// route. The module keeps what InitCrypt read and the current packaging object between calls.

#include <cstdint>

#include "auth/common/CryptExports.h"
#include "auth/otpguard/Otpguard.h"
#include "framework/accessors/GlobalVarsAccess.h"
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

char* TextOf(char** params) {
    return params ? *params : nullptr;
}

}  // namespace

KWO_CRYPT_EXPORT bool InitCrypt(uint32_t, char** params) {
    try {
        ReadOtpguardParams(ReadParams(TextOf(params)), State());
    } catch (...) {
    }
    return true;
}

KWO_CRYPT_EXPORT bool Encrypt(char** params) {
    std::string message, source, target;
    bool ok = false;
    try {
        std::string text = ReadParams(TextOf(params));
        ok = CheckFiles(text, source, target, message) &&
             OtpguardEncrypt(State(), source, target, kwo::GetCAManager()->GetEncryptKind(), message);
    } catch (...) {
        ok = false;
    }
    if (!ok)
        WriteAnswer(TextOf(params), message);
    return ok;
}

KWO_CRYPT_EXPORT bool Decrypt(char** params) {
    return DecryptExport(TextOf(params), false);
}

KWO_CRYPT_EXPORT bool FinalCrypt(uint32_t) {
    State().current.reset();
    return true;
}
KWO_CRYPT_STUBS(false, false)
