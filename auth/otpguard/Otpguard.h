#pragma once
// otpguard's packaging class and route: the one-time code proves the filer, and the file gets the
// bureau encryption (the certificate steps of the base do nothing here).

#include <memory>
#include <string>

#include "auth/common/CryptPluginBase.h"
#include "auth/otpguard/BaseCa.h"

namespace kwo::auth {

class TOtpguard : public TBaseCa {
  public:
    TOtpguard(uint8_t mode, uint8_t multi);

    // Copies the encrypted work file to the target: 0, or -1.
    int Package(const std::string& encrypted, const std::string& userCert, const std::string& serverCert,
                const std::string& target) override;
    int Unpackage(const std::string&, std::string&, std::string&, std::string&) override { return 0; }

  protected:
    int GetUserCert(std::string& cert) override {
        cert.clear();
        return 0;
    }
    int DoCaEncrypt(const std::string& source, const std::string& serverCert,
                    const std::string& workFile) override;
    int DoCaDecrypt(const std::string& source, const std::string& target) override;
};

// The private work folder of the packaging objects, below the sub-application's temporary folder.
std::string OtpguardWorkFolder();

// The plug-in's fixed user code; setting "Otpguard"/"UserCode" of the system settings overrides it.
constexpr const char* kOtpUserCode = "593";

// What InitCrypt reads and the route keeps.
struct OtpguardState {
    uint8_t mode = 0;
    uint8_t multi = 1;
    std::unique_ptr<TOtpguard> current;
};
// The values of InitCrypt's parameter text: CAISMULTI absent or empty counts as 1, a text that is no
// number as 0; CAMode absent, empty or no number as 0.
void ReadOtpguardParams(const std::string& params, OtpguardState& state);

// The route after the common checks: true when the target was written. A failed one-time code check
// answers an empty message (its dialog has told the filer).
bool OtpguardEncrypt(OtpguardState& state, const std::string& source, const std::string& target,
                     int encryptKind, std::string& message);

// The class cryptConfig.xml names for the one-time code.
class TOtpguardCrypt : public TCryptPluginBase<TOtpguardCrypt> {
  public:
    static constexpr Guid kClassKey = Guid::Parse("{8B6E2D41-7C3A-4F95-A0D8-3E1F5B7C9A22}");

    TOtpguardCrypt() : TCryptPluginBase("动态密码认证方式没有证书序列号。") {}

    bool InitCrypt(const std::string&, std::string&) override { return true; }
    bool Encrypt(const std::string& source, const std::string& target, int encryptKind,
                 std::string& message) override {
        return OtpguardEncrypt(state_, source, target, encryptKind, message);
    }
    void FinalCrypt() override { state_.current.reset(); }

  private:
    OtpguardState state_;
};

}  // namespace kwo::auth
