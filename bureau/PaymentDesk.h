#pragma once
// The bureau peer's desk of tax payments (docs/BureauMessages.md, "Payments"): the agent's three-party
// agreements (6042), the amounts payable of accepted declarations (6043), the synchronous debit (6044),
// the asynchronous debit (J026, J053) and its result (J023), the bank-side vouchers (6060) and their
// cancellation (J015). It debits a serial number once, however often it is posted, and a levy voucher
// once, however many serial numbers name it; a debit is reported by the declaration's later feedback
// (6022).

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "bureau/DeclarationDesk.h"

namespace kwo::localbureau {

// One agreement as 6042 lists it: element name (sfxyh, jkzh, ...) and text, in order.
using Agreement = std::vector<std::pair<std::string, std::string>>;

// How the desk decides the debits it receives from now on.
struct DebitVerdict {
    std::string kkfhdm = "000";  // "000" paid, "001" partly paid (the first half), "002" failed
    std::string kkfhmc = "扣款成功";
    int pendingPolls = 0;       // J023 answers "10042" this often first
    bool withoutReply = false;  // 6044 takes the debit and answers no reply file
};

struct ReceivedDebit {
    std::string service;  // 6044, J026 or J053
    std::string yblsh;
    std::string request;  // the business request as received (J053: the decoded "data")
    std::string cajmfs;
    std::vector<std::string> yzpzxh;
    DebitVerdict verdict;
    int polls = 0;
    bool debited = false;  // false: every voucher of it had been paid by an earlier debit
};

class PaymentDesk {
  public:
    static bool IsDeskXmlAction(const std::string& action) {
        return action == "6042" || action == "6043" || action == "6044" || action == "6060";
    }
    static bool IsDeskService(const std::string& service) {
        return service == "J026" || service == "J053" || service == "J023" || service == "J015";
    }

    // The declaration desk whose declarations are paid, told of each debit.
    void Attach(DeclarationDesk* declarations) { declarations_ = declarations; }
    // Each voucher download (6060) of a declaration issues this many vouchers (1 unless set).
    void SetVoucherCount(const std::string& wysbh, int count);
    // J015 refuses to cancel that voucher number with the reason.
    void RefuseCancel(const std::string& dzsphm, const std::string& reason);
    void ClearCancelRefusals();
    // The vouchers issued and not cancelled, in issue order.
    std::vector<std::string> ValidVouchers() const;

    void SetAgreements(std::vector<Agreement> agreements);
    // While no agreements are set, 6042 answers one agreement of the agent the request names (its
    // DJXH) when `registered` finds its record (lower-case field names: kjywrmc, zgswjg, ...), so every
    // agent can pay from its first month, at its own tax office.
    using AgentFields = std::map<std::string, std::string>;
    void AgreeWithRegisteredAgents(
        std::function<bool(const std::string& djxh, AgentFields& fields)> registered);
    void SetDebitVerdict(DebitVerdict verdict);
    // The levy details 6043 answers for a declaration the declaration desk accepted with tax to pay
    // (one detail of the whole tax when a test scripts none): element name and text, in order.
    void SetDetails(const std::string& wysbh,
                    std::vector<std::vector<std::pair<std::string, std::string>>> details);

    // The answer file of 6042, 6043, 6044 or 6060 (none when there is nothing to answer).
    void AnswerXml(const std::string& action, const std::map<std::string, std::string>& fields,
                   const std::string& bodyKey, DeskAnswer& answer);
    // A J-code payment service: type "SUCCESS" or "FAIL", error code and message, data (JSON text).
    void AnswerJson(const std::string& service, const std::string& plainJson, std::string& type,
                    std::string& errorCode, std::string& errorMessage, std::string& data);

    std::vector<ReceivedDebit> Debits() const;
    // The levy vouchers debited, each once.
    std::vector<std::string> Debited() const;

    // What requests made of the desk, for a snapshot of the bureau (see DeclarationDesk::State).
    nlohmann::json State() const;
    void Restore(const nlohmann::json& state);

  private:
    static std::string YzpzxhOf(const std::string& wysbh) { return "YZ" + wysbh; }
    // The refusal of a debit naming a voucher the agent djxh may not pay, empty when it may pay them
    // all; under the lock.
    std::string RefusedVoucher(const ReceivedDebit& debit, const std::string& djxh) const;
    // Takes a debit of the levy vouchers (each once) and tells the declarations; under the lock.
    void Take(ReceivedDebit& debit);
    // The result of a debit as J023 gives it: {"kkfkLb": [...]}, JSON text.
    std::string ResultJson(const ReceivedDebit& debit);
    std::string Vouchers(const std::string& wysbh);
    std::string Cancel(const std::string& plainJson);

    DeclarationDesk* declarations_ = nullptr;
    std::map<std::string, int> voucherCount_;
    std::map<std::string, std::string> cancelRefusals_;
    std::vector<std::pair<std::string, std::string>> vouchers_;  // number, wysbh
    int voucherSerial_ = 0;

    mutable std::mutex mutex_;
    std::vector<Agreement> agreements_;
    std::function<bool(const std::string&, AgentFields&)> registered_;
    DebitVerdict verdict_;
    std::map<std::string, std::vector<std::vector<std::pair<std::string, std::string>>>> details_;
    std::map<std::string, std::string> taxOf_;  // yzpzxh -> tax of the declaration
    std::vector<ReceivedDebit> debits_;
    std::vector<std::string> debited_;
};

}  // namespace kwo::localbureau
