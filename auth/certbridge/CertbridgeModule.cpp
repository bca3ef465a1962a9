// The certbridge module: the crypt manager's C entry points and the ICryptPlugin class, both over one
// route. The module keeps the bound library and the last certificate value between calls.

#include <cstdint>

#include "auth/certbridge/Certbridge.h"
#include "auth/common/CryptExports.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"

namespace {

using namespace kwo::auth;

CertbridgeState& State() {
    static CertbridgeState state;
    return state;
}

void RegisterClasses() {
    kwo::RegisterServiceClass(TCertbridgeCrypt::kClassKey, kwo::CreatorOf<TCertbridgeCrypt>());
}

void UnregisterClasses() {
    CertbridgeFinal(State());
    kwo::UnregisterServiceClass(TCertbridgeCrypt::kClassKey);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

int EncryptKind() {
    try {
        return kwo::GetCAManager()->GetEncryptKind();
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

KWO_CRYPT_EXPORT bool InitCrypt(uint32_t, char** params) {
    std::string message;
    bool ok = false;
    try {
        ReadParams(TextOf(params));  // SourceFile is handed in but not needed
        ok = CertbridgeInit(State(), EncryptKind(), message);
    } catch (...) {
        ok = false;
    }
    WriteAnswer(TextOf(params), message);
    return ok;
}

KWO_CRYPT_EXPORT bool Encrypt(char** params) {
    std::string message;
    bool ok = false;
    try {
        ok = CertbridgeEncrypt(State(), ReadParams(TextOf(params)), EncryptKind(), PortalCode(), message);
    } catch (...) {
        ok = false;
    }
    WriteAnswer(TextOf(params), ok ? "" : message);
    return ok;
}

KWO_CRYPT_EXPORT bool Decrypt(char** params) {
    return DecryptExport(TextOf(params), false, "文件不存在！");
}

KWO_CRYPT_EXPORT bool FinalCrypt(uint32_t) {
    return CertbridgeFinal(State());
}
KWO_CRYPT_STUBS(true, true)
