#pragma once
// certbridge's route: the area certificate library bound by path, the check that the filer's
// certificate belongs to the agent at hand, and the package of the encrypted file with a signed random
// challenge. The module keeps one state for its C exports; the ICryptPlugin class keeps its own.

#include <string>

#include "auth/common/CryptPluginBase.h"
#include "outside/thurlow/ThurlowIntf.h"

namespace kwo::auth {

// "未调用InitCrypt初始化CA": Encrypt before InitCrypt bound the library, or after FinalCrypt.
extern const char* const kNotInitialised;
// The step-by-step message of a certificate that cannot be used.
extern const char* const kCaCheckSteps;

struct CertbridgeState {
    void* handle = nullptr;
    thurlow::CAInitFn caInit = nullptr;
    thurlow::UseThurlowFn useThurlow = nullptr;
    std::string certificateValue;  // what the last certificate check found
};

// "<sub-application folder>AppComs/Difference/12/Thurlow.so".
std::string ThurlowFile();

// Loads the library and initialises it with the chosen software certificate: CAInit's result, or -1
// when the file is missing, cannot be loaded or lacks an export (a loaded library is kept then).
int BindThurlow(CertbridgeState& state);
// InitCrypt: true when the binding gave 0. Otherwise `message` is "请先选择证书！" (no certificate
// chosen; the library is let go), or, after the switch dialog (not shown for encryption kind 9), "请
// 重新点击申报按钮" (the step-by-step message itself with kind 9).
bool CertbridgeInit(CertbridgeState& state, int encryptKind, std::string& message);
// Encrypt over the caller's parameter text: the certificate check (skipped under portal "C4"), then the
// file checks, then bureau encryption (kind 1) or the signed package.
bool CertbridgeEncrypt(CertbridgeState& state, const std::string& params, int encryptKind,
                       const std::string& portal, std::string& message);
// The frame's portal code; empty when the platform bridge cannot tell.
std::string PortalCode();
// FinalCrypt: unloads the library; true only when it was loaded and let go.
bool CertbridgeFinal(CertbridgeState& state);

// The zip of the four work files, in the order data, challenge, signature, certificate: 0, or -1 with
// "压缩文件失败。".
int InternalPackage(const std::string& dataFile, const std::string& challengeFile,
                    const std::string& signFile, std::string& message, const std::string& target,
                    const std::string& certFile);

// Eight characters drawn uniformly from A-Z, a-z, 0-9 by the cryptographic generator.
std::string NewChallenge();

// The class cryptConfig.xml names for the area certificate (kind "0012").
class TCertbridgeCrypt : public TCryptPluginBase<TCertbridgeCrypt> {
  public:
    static constexpr Guid kClassKey = Guid::Parse("{3D9A51C7-24E8-4B06-9F1D-6A7C2E8B4F13}");

    TCertbridgeCrypt() : TCryptPluginBase("CA证书认证方式不提供证书序列号。") {}

    ~TCertbridgeCrypt() override { CertbridgeFinal(state_); }
    bool InitCrypt(const std::string& kind, std::string& message) override;
    bool Encrypt(const std::string& source, const std::string& target, int encryptKind,
                 std::string& message) override;
    void FinalCrypt() override { CertbridgeFinal(state_); }

  private:
    CertbridgeState state_;
};

}  // namespace kwo::auth
