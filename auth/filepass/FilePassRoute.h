#pragma once
// The declaration-password route of filepass: whether the file needs the filer's declaration password
// at all, the bureau's answer whether the agent has one, and the encryption.

#include <string>

#include "auth/common/CryptPluginBase.h"
#include "framework/corehub/NetIntf.h"

namespace kwo::auth {

// The fixed ticket of a ticket login that always asks for the password; setting
// "FilePass"/"FixedTicket" of the system settings overrides it.
constexpr const char* kFixedTicket = "{A3D91F20-6C4B-4E8A-9F15-2B7D0C6E48A1}";

// What decides whether a file needs the password.
struct FilePassFacts {
    std::string ticketMode;        // "1" for a ticket login of the platform
    std::string ticket;            // the login's ticket
    std::string fixedTicket;       // the ticket that always asks
    std::string area;              // the agent's division code
    std::string loggedInTaxpayer;  // the taxpayer logged in to the platform (area "11")
    std::string agentCode;         // the agent's KJYWRBM
};
FilePassFacts ReadFilePassFacts();

// True when the password route is taken: any kind but bureau encryption outside a ticket login, the
// fixed ticket, or area "11" with a logged-in taxpayer other than the agent.
bool TakesPasswordRoute(int encryptKind, const FilePassFacts& facts);

// The route after the common checks: true when `target` was written; `message` is the answer
// ("NoErrorMsg" when the user cancelled).
bool FilePassEncrypt(const std::string& source, const std::string& target, int encryptKind,
                     std::string& message);

// The password route itself: the first setting of the password when the bureau has none, then the
// batch password, the remembered one (silently) or the dialog.
bool EncryptBySbmm(const std::string& source, const std::string& target, std::string& message);

// The change of the declaration password (service 6029) without showing a dialog: true when the
// bureau accepted it; the message is the answer.
bool ChangePassWordRoute(const std::string& oldPassword, const std::string& newPassword,
                         std::string& message);

// The class cryptConfig.xml names for the declaration password.
class TFilePassCrypt : public TCryptPluginBase<TFilePassCrypt> {
  public:
    static constexpr Guid kClassKey = Guid::Parse("{5E0C7A2B-93D4-4F61-B8A7-1C2D3E4F5A61}");

    bool InitCrypt(const std::string&, std::string&) override { return true; }
    bool Encrypt(const std::string& source, const std::string& target, int encryptKind,
                 std::string& message) override;
    void FinalCrypt() override {}
    bool GetCertData(std::string& data, std::string&) override;
    bool GetCertSerial(std::string& serial, std::string& message) override;
};

}  // namespace kwo::auth
