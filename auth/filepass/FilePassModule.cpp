// The filepass module: the crypt manager's C entry points and the ICryptPlugin class, both over one
// route. The parameter text arrives through the address of the caller's pointer (through the pointer
// itself for ChangePassWord); the answer is written back into that buffer.

#include <cstdint>

#include "auth/common/CryptExports.h"
#include "auth/filepass/FilePassRoute.h"
#include "framework/module/ServiceRegistry.h"

namespace {

using namespace kwo::auth;

void RegisterClasses() {
    kwo::RegisterServiceClass(TFilePassCrypt::kClassKey, kwo::CreatorOf<TFilePassCrypt>());
}

void UnregisterClasses() {
    kwo::UnregisterServiceClass(TFilePassCrypt::kClassKey);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace

KWO_CRYPT_EXPORT bool InitCrypt(uint32_t, char**) {
    return true;
}

KWO_CRYPT_EXPORT bool Encrypt(char** params) {
    return EncryptExport(TextOf(params), true, FilePassEncrypt);
}

KWO_CRYPT_EXPORT bool Decrypt(char** params) {
    return DecryptExport(TextOf(params), true);
}

KWO_CRYPT_EXPORT bool FinalCrypt(uint32_t) {
    return true;
}
KWO_CRYPT_STUBS(true, true)

KWO_CRYPT_EXPORT bool ChangePassWord(uint32_t, char* params) {
    std::string message;
    bool ok = false;
    try {
        std::string text = ReadParams(params);
        ok = ChangePassWordRoute(ParamOf(text, "OldPassword"), ParamOf(text, "NewPassword"), message);
    } catch (...) {
        ok = false;
    }
    WriteAnswer(params, message);
    return ok;
}
