// The crypt manager "VuRuzivArezer.so": encrypts and decrypts the files that go to and come from the
// bureau. The arguments: A the source file, B the target file (full paths); C and D are not read. The
// files are in the base functions' authenticated form (AES-256-GCM, BaseFuncsIntf.h), mode 1, under the
// key of the setting KWO_CRYPT_MANAGER_KEY (default builtin_keys::kSharedFileKey, the plug-ins' decryption
// key), so that what this library writes the plug-ins read and the other way round.
//
// The parameter buffer is the bridge's, 20480 bytes. The answer replaces its text: "ResultMsgStr" with
// the message for the user, empty on success, cut to fit the buffer.

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include "framework/core/BuiltInKeys.h"

#include "framework/core/ParamText.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"

#define CRYPT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr size_t kParamBufferSize = 20480;
constexpr int kBureauMode = 1;

std::string CryptKey() {
    const char* v = std::getenv("KWO_CRYPT_MANAGER_KEY");
    return v && *v ? std::string(v) : std::string(kwo::builtin_keys::kSharedFileKey);
}

void Answer(char* params, const std::string& message) {
    if (!params)
        return;
    std::string text = kwo::SetParamValue("", "ResultMsgStr", message);
    text.resize(std::min(text.size(), kParamBufferSize - 1));
    std::memset(params, 0, kParamBufferSize);
    std::memcpy(params, text.data(), text.size());
}

std::string Text(const char* p) {
    return p ? std::string(p) : std::string();
}

bool Run(bool encrypt, const char* source, const char* target, char* params) noexcept {
    try {
        const std::string from = Text(source), to = Text(target);
        if (from.empty() || to.empty()) {
            Answer(params, kwo::kFilesUnnamedText);
            return false;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(from, ec)) {
            Answer(params, kwo::kSourceFileMissingText);
            return false;
        }
        kwo::IServiceFactory* factory = kwo::GetServiceFactory();
        kwo::Ref<kwo::IBaseFuncs> funcs =
            factory ? factory->FindNamed<kwo::IBaseFuncs>("Default") : kwo::Ref<kwo::IBaseFuncs>();
        if (!funcs) {
            Answer(params, "未找到基础服务组件，无法加解密文件。");
            return false;
        }
        const bool ok = encrypt ? funcs->EncryptFile(from, to, kBureauMode, CryptKey())
                                : funcs->DecryptFile(from, to, kBureauMode, CryptKey());
        if (!ok) {
            Answer(params,
                   std::string(encrypt ? kwo::kFileEncryptFailureText : kwo::kFileDecryptFailureText) +
                       funcs->GetLastErrorText());
            return false;
        }
        Answer(params, "");
        return true;
    } catch (...) {
        Answer(params, encrypt ? kwo::kFileEncryptFailureText : kwo::kFileDecryptFailureText);
        return false;
    }
}

}  // namespace

CRYPT_EXPORT bool Encrypt(intptr_t, const char* a, const char* b, const char*, const char*, const char*,
                          char* params) {
    return Run(true, a, b, params);
}

CRYPT_EXPORT bool Decrypt(intptr_t, const char* a, const char* b, const char*, const char*, const char*,
                          char* params) {
    return Run(false, a, b, params);
}

CRYPT_EXPORT bool EncryptEx(intptr_t, const char* a, const char* b, const char*, const char*, const char*,
                            int, char* params) {
    return Run(true, a, b, params);
}

CRYPT_EXPORT bool DecryptEx(intptr_t, const char* a, const char* b, const char*, const char*, const char*,
                            int, char* params) {
    return Run(false, a, b, params);
}
