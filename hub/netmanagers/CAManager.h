#pragma once
// TCAManager, the certificate manager of the global services (ICAManager): the authentication kind in
// effect and its crypt plug-in, file encryption, the bureau token (J119), the identity-credential
// request, and the declaration password rules and services (J030, J031).

#include <chrono>
#include <map>
#include <string>

#include "framework/corehub/GlobalVarsIntf.h"
#include "hub/netmanagers/CryptPluginIntf.h"

namespace kwo {

// The authentication kind the current agent's settings name ("cryptType"), empty when none is set,
// whether or not its plug-in can be set up.
std::string AgentCryptType(IGlobalVars& hub);

// Before a request that changes the agent's months or payments without a package to seal (an
// invalidation, a debit): when the agent proves itself by its declaration password (kind "0006") and
// the bureau has not verified that password in this run, the password step of that kind runs (the
// clerk types it, or the saved one is taken) on a scratch file in `folder`, so that the request carries
// the proof. False with the reason (empty when the clerk cancelled) when it did not succeed.
bool ProveAgentPassword(IGlobalVars& hub, const std::string& folder, std::string& message);

class TCAManager : public Implements<TCAManager, ICAManager> {
  public:
    // `hub` owns the manager and outlives it.
    explicit TCAManager(IGlobalVars& hub) : hub_(hub) {}
    ~TCAManager() override;

    std::string GetCurrentCrypt() override;
    std::string GetCAKind() override { return GetCurrentCrypt(); }
    bool Encrypt(const std::string& source, const std::string& target, std::string& message) override;

    TCANotify GetOnBeforeEncrypt() override { return before_; }
    void SetOnBeforeEncrypt(TCANotify notify) override { before_ = std::move(notify); }
    TCANotify GetOnAfterEncrypt() override { return after_; }
    void SetOnAfterEncrypt(TCANotify notify) override { after_ = std::move(notify); }

    int GetCAOption() override { return option_; }
    void SetCAOption(int value) override { option_ = value; }
    Ref<IInterface> GetCAReference() override { return reference_; }
    void SetCAReference(IInterface* value) override { reference_ = value; }
    void SetHeldValueA(int value) override { SetCAOption(value); }
    void SetHeldValueB(IInterface* value) override { SetCAReference(value); }

    int GetEncryptKind() override { return encryptKind_; }
    void SetEncryptKind(int value) override { encryptKind_ = value; }
    int GetIdentityVerified() override { return identityVerified_; }
    void SetIdentityVerified(int value) override { identityVerified_ = value; }
    uint8_t GetAskPassword() override { return askPassword_; }
    void SetAskPassword(uint8_t value) override { askPassword_ = value; }
    uint8_t GetKeepToken() override { return keepToken_; }
    std::string GetSessionToken() override { return sessionToken_; }
    void SetSessionToken(const std::string& token) override { sessionToken_ = token; }
    void SetDynamicCode(const std::string& code) override { dynamicCode_ = code; }

    bool CheckToken(IProgressView* view, std::string& message) override;
    std::string GetToken() override { return token_; }

    int BuildSFPZRequest(const std::string& params, const std::string& businessXml,
                         const std::string& extendJson, std::string& out) override;
    int BuildSFPZRequest(int option, IInterface* reference, std::string& message) override;

    int CheckSBMMRule(const std::string& password, std::string& message) override;
    int CheckPasswordStrength(const std::string& password, std::string& message) override {
        return CheckSBMMRule(password, message);
    }
    int CheckSFSZSBMM(bool& isSet, std::string& message, int option) override;
    int VerifySbmm(const std::string& password, std::string& message) override;
    int ChangeSBMM(const std::string& oldPassword, const std::string& newPassword, int option,
                   std::string& message) override;
    std::string GetProvedPasswordDigest() override;
    bool SelectRevenueFile(std::string& path, std::string& displayName, std::string& message) override;

  private:
    // Sets up the plug-in of a kind from cryptConfig.xml; false with the reason.
    bool LoadPlugin(const std::string& kind, std::string& message);
    void UnloadPlugin();
    // Posts a J-code JSON body through the JSON manager; 0 with the opened answer's data in `data`,
    // else nonzero with the reason in `message`.
    int PostJson(const std::string& code, const std::string& body, std::string& data, std::string& message);

    IGlobalVars& hub_;
    std::string kind_;
    Ref<ICryptPlugin> plugin_;
    TCANotify before_;
    TCANotify after_;
    int option_ = 0;
    Ref<IInterface> reference_;
    int encryptKind_ = 0;
    int identityVerified_ = 0;
    uint8_t askPassword_ = 1;
    uint8_t keepToken_ = 1;
    std::string sessionToken_;
    std::string dynamicCode_;
    std::string token_;
    std::chrono::steady_clock::time_point tokenExpiry_{};
    // By the agent's DJXH: the digest of the declaration password the bureau verified or took, in memory
    // for this run only.
    std::map<std::string, std::string> provedDigests_;
};

}  // namespace kwo
