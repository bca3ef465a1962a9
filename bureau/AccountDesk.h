#pragma once
// The bureau's desk for logging in and for the agents' registration data (services DL01-DL03, QY01 and
// QY02 as docs/BureauMessages.md gives them): the real-name accounts, the QR codes with the states a
// test scripts for their polls, and the agent records the bureau holds per taxpayer number.

#include <deque>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "bureau/JsonDesk.h"

namespace kwo::localbureau {

// One agent record as the bureau holds it: lower-case field names (djxh, nsrsbh, kjywrmc, ...) and text
// values. Optional: the declaration password (its MD5 text) and the online tax system account.
struct AgentRecord {
    std::map<std::string, std::string> fields;
    std::string sbmmMd5;
    std::string account, accountPassword;
};

class AccountDesk : public JsonDesk {
  public:
    void SetAccount(const std::string& account, const std::string& password, const std::string& name);
    // The states DL03 answers for the codes DL02 hands out, one per poll; past the script "1" (waiting).
    void SetQRStates(std::deque<std::string> states);
    // The records QY01 finds for the taxpayer number (several: the client lets the user pick).
    void AddAgent(const std::string& nsrsbh, AgentRecord record);
    // From now on QY01 also registers an agent the bureau does not hold yet: a taxpayer number of a valid
    // form gets a record of its own with a new registration serial number under this tax office, named
    // "本地单位" and the number's last six characters, and the declaration password sent with it (if
    // any) becomes the record's.
    void OpenRegistration(const std::string& taxOffice);
    // Changes a field of the records of a registration serial number (what QY02 answers later).
    void ChangeAgent(const std::string& djxh, const std::string& field, const std::string& value);
    // The record of a registration serial number; false when the bureau holds none.
    bool FindRegistered(const std::string& djxh, AgentRecord& record) const;
    int QRCodesIssued() const;
    int QRPolls(const std::string& ewmid) const;

    // DL01, DL02, DL03, QY01 and QY02.
    bool Serves(const std::string& service) const override;
    void Answer(const std::string& service, const std::string& plainJson, std::string& error,
                std::string& data) override;

    nlohmann::json State() const override;
    void Restore(const nlohmann::json& state) override;

  private:
    struct Account {
        std::string password, name;
    };
    std::map<std::string, Account> accounts_;
    std::deque<std::string> qrStates_;
    std::map<std::string, int> qrPolls_;  // issued codes and their polls
    std::vector<std::pair<std::string, AgentRecord>> agents_;
    std::string openOffice_;  // not empty: unknown agents are registered (OpenRegistration)
    int opened_ = 0;          // agents registered so
};

// A taxpayer number of a valid form: 15, 17, 18 or 20 digits and capital letters.
bool IsTaxpayerNumber(const std::string& nsrsbh);

}  // namespace kwo::localbureau
