#include "auth/otpguard/Otpguard.h"

#include <charconv>
#include <filesystem>

#include "auth/common/AuthTexts.h"
#include "auth/common/CryptExports.h"
#include "auth/otpguard/FrmSetDTMMNew.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo::auth {

namespace fs = std::filesystem;

namespace {

// A decimal integer, or `fallback` for a text that is none.
int Number(const std::string& text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : fallback;
}

}  // namespace

TOtpguard::TOtpguard(uint8_t mode, uint8_t multi) : TBaseCa(mode, multi, OtpguardWorkFolder()) {}

std::string OtpguardWorkFolder() {
    try {
        return GetSubAppInfo()->GetTempPath() + "otpguard/";
    } catch (const std::exception&) {
        return (fs::temp_directory_path() / "otpguard/").string();
    }
}

int TOtpguard::Package(const std::string& encrypted, const std::string&, const std::string&,
                       const std::string& target) {
    std::error_code ec;
    return fs::copy_file(encrypted, target, fs::copy_options::overwrite_existing, ec) ? 0 : -1;
}

int TOtpguard::DoCaEncrypt(const std::string& source, const std::string&, const std::string& workFile) {
    try {
        std::string message;
        return BureauEncrypt(source, workFile, kBureauEncryptFailureText, message) ? 0 : -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TOtpguard.DoCaEncrypt]") + e.what());
        return -1;
    }
}

int TOtpguard::DoCaDecrypt(const std::string& source, const std::string& target) {
    std::error_code ec;
    return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) ? 0 : -1;
}

void ReadOtpguardParams(const std::string& params, OtpguardState& state) {
    const std::string multi = ParamOf(params, "CAISMULTI");
    const std::string mode = ParamOf(params, "CAMode");
    state.multi = static_cast<uint8_t>(multi.empty() ? 1 : Number(multi, 0));
    state.mode = static_cast<uint8_t>(mode.empty() ? 0 : Number(mode, 0));
}

bool OtpguardEncrypt(OtpguardState& state, const std::string& source, const std::string& target,
                     int encryptKind, std::string& message) {
    if (encryptKind == 1)
        return BureauEncrypt(source, target, kBureauEncryptFailureText, message);
    state.current = std::make_unique<TOtpguard>(state.mode, state.multi);
    Ref<ICAManager> ca = GetCAManager();
    if (ca->GetIdentityVerified() == 0 && !LogCert()) {
        message.clear();
        return false;
    }
    std::string userCode = kOtpUserCode;
    try {
        userCode = GetSysConfig()->ReadValue("Otpguard", "UserCode", kOtpUserCode);
    } catch (const std::exception&) {
    }
    message.clear();
    return state.current->DoEncrypt(userCode.empty() ? kOtpUserCode : userCode, source, target);
}

}  // namespace kwo::auth
