#pragma once
// The identity check with the agent's area certificate before the withholding screens calculate or
// declare: the rule file present, the certificate password (remembered or asked), the certificate's
// verdict with retries on a wrong password, explanations of driver and device problems, and finally
// the certificate checked against the agent.
//
// The check fails closed: without a certificate driver, or with a certificate layer that is not ready,
// nothing passes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/services/ProgressViewIntf.h"
#include "ui/views/CAErrorDialogs.h"
#include "ui/views/PrivateKeyInput.h"
#include "ui/views/SettingsStore.h"

namespace kwo {
class IBaseFuncs;
class IDBMechanism;
}  // namespace kwo

namespace kwo::ui {

// What the check needs of the area certificate manager.
class ICertificatePassword {
  public:
    virtual ~ICertificatePassword() = default;
    // False while no driver or device layer could be loaded.
    virtual bool Initialized() = 0;
    // 0 when the certificate accepted the password.
    virtual int VeryPassWord(const std::string& password) = 0;
    virtual uint32_t ErrorCode() = 0;
    virtual std::string ErrorText() = 0;
    virtual std::string GetCANumber() = 0;
    virtual bool CompareSerial() = 0;
    virtual std::string StoredSerial() = 0;
    virtual bool IdentifyVerify() = 0;
};

inline constexpr uint32_t kCaNoDriver = 9999999;

// Passwords kept for an agent only in protected form: encrypted by the base functions with the
// installation's key, never in clear and never under a key every copy of the program carries.
std::optional<std::string> ProtectSecret(IBaseFuncs& funcs, const std::string& key, const std::string& plain);
std::optional<std::string> UnprotectSecret(IBaseFuncs& funcs, const std::string& key,
                                           const std::string& stored);

class TRememberedPassword {
  public:
    // `formerKey`: the key passwords were kept under before (empty: none); one that opens only with it
    // is kept again under `key` the first time it is read.
    TRememberedPassword(ISettingsStore& settings, IBaseFuncs& funcs, std::string key,
                        std::string formerKey = {})
        : settings_(settings), funcs_(funcs), key_(std::move(key)), formerKey_(std::move(formerKey)) {}
    // "SysConfig" / "SHCARember" + agent id: "1" or "0".
    bool Remembered(int agentId);
    // The password kept for the agent; empty when none or when it opens with neither key.
    std::string Password(int agentId);
    // Keeps it (protected) when remember is set, forgets it otherwise.
    bool Store(int agentId, bool remember, const std::string& password);

  private:
    ISettingsStore& settings_;
    IBaseFuncs& funcs_;
    std::string key_;
    std::string formerKey_;
};

// Where the area's certificate rule is looked for: the new configuration table when it has rows
// ("PZB_NEW", type "shcaGz"), else the latest rows of type "1030" of the former one ("pzb"; an
// installation that never had it has none), and then the file "AppComs/Difference/31/SHPub.cer" under
// the sub-application's folder.
struct AreaRuleSources {
    IDBMechanism* db = nullptr;
    bool newTableHasRows = false;
    std::string appFolder;
};
// Whether the agent's rule is present; nullopt when the table could not be read (traced as
// "查询企业[<agent id>][1030]类型信息出错，请检查！").
std::optional<bool> FindAreaRule(const AreaRuleSources& sources, int agentId);

struct CaVerifyContext {
    std::string certificateKind;  // "0013": the area certificate authority
    int agentId = 0;
    std::string filingAccount;
    // Whether the area's rule is present, nullopt when it could not be looked up: the check then
    // stops. Without a look-up the rule counts as present.
    std::function<std::optional<bool>()> findRule;
    // The progress the check shows while the certificate works (the system setting UseCA); none when
    // null.
    Ref<IProgressView> progress;
    ICertificatePassword* certificate = nullptr;
    TRememberedPassword* remembered = nullptr;
    CertificateLinks links;
    // What the context's pointers lead to when the context made them itself (CurrentAgentCaContext).
    std::shared_ptr<void> owned;
    // The dialogs, replaceable by screens and tests.
    std::function<std::optional<PrivateKeyAnswer>(const std::string& account)> askPassword;
    std::function<void(int page)> showErrorPage;
    std::function<void()> showNoDriver;
};

// True when the action may go on.
bool DoCaVerify(CaVerifyContext& context);
// The context of the current agent: its certificate kind (user setting "cryptType" under the agent's
// code), id and filing account, the area certificate manager of the global services as its
// certificate, the password it remembers in the user settings, its rule looked up in the client's
// database and folder and the UI service's progress view when UseCA is on; the defaults without an
// agent.
CaVerifyContext CurrentAgentCaContext();
// DoCaVerify of the current agent's context; false without a current agent.
bool CurrentAgentCaAccepted();

}  // namespace kwo::ui
