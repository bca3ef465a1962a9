#pragma once
// What the first step of the registration wizard (and the add-agent dialogs) checks before an agent is
// registered, per variant of the step, and which variant an installation shows.

#include <string>

namespace kwo::shell {

enum class BaseInfoVariant {
    Standard,             // declaration mode, taxpayer id twice, the name in media mode
    DeclarationPassword,  // taxpayer id and the declaration password
    Area31,               // certificate, declaration password or media way
    Area33,               // the province's online tax system account
};

// The setting "IsRegCheckSBMM" first, then the whole area code: "31"/"3100" and "33"/"3300".
BaseInfoVariant ChooseBaseInfoVariant(bool regCheckSBMM, const std::string& areaCode);

// What the user typed, as typed (untrimmed).
struct BaseInfoInput {
    bool network = true;  // standard: the network mode; area 31: the certificate or password way
    bool areaCA = false;  // area 31: the certificate way
    std::string taxNo;    // edtNSRSBH / edtKJYWRBM
    std::string confirmTaxNo;
    std::string name;
    std::string password;  // declaration password / private key / online tax system password
    std::string account;   // area 31 online filing account / area 33 user name
};

// The first failed check: its message and the field that gets the focus; both empty when the input
// passes. Lengths count GBK bytes of the untrimmed text.
struct CheckFailure {
    std::string message;
    std::string field;
    explicit operator bool() const { return !message.empty(); }
};
CheckFailure CheckBaseInfo(BaseInfoVariant variant, const BaseInfoInput& input);

// The area-31 taxpayer id shown for an online filing account: the account up to its first "-".
std::string TaxNoOfAccount(const std::string& account);

}  // namespace kwo::shell
