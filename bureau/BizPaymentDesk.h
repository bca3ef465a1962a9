#pragma once
// The bureau peer's desk of business-income payments (docs/BureauMessages.md, "Business-income
// payments"): the investors' agreements (J120), the arrears of a declaration (J099), the debit (J100)
// and its result (J101), the settlement state (J102), the UnionPay payment order (J128), the bank-side
// voucher (J104) and its cancellation (J103), and the electronic vouchers of a paid declaration (J070).
// Everything it answers is scripted by the test.

#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace kwo::localbureau {

// One object of an answer: keys and texts, in order.
using BizFields = std::vector<std::pair<std::string, std::string>>;

struct BizSettlement {
    std::string sfwcjs = "N";
    std::string jsztDm = "01";
};

class BizPaymentDesk {
  public:
    static bool IsDeskService(const std::string& service);

    // J120 of an identity-document number answers these agreements (none unless set).
    void SetAgreements(const std::string& zjhm, std::vector<BizFields> agreements);
    // J099 of a declaration serial number answers these arrears elements (none unless set).
    void SetArrears(const std::string& sbxh, std::vector<BizFields> arrears);
    // How J101 answers the debits J100 receives from now on: "SUCCESS" or "ZTBM" (the result's code),
    // "10042" (still being processed), "10043" (never received), "FAIL" (a refused post with a JSON
    // answer), or any other text as the result's code of a failed debit.
    void SetDebitOutcome(std::string outcome, std::string message = "");
    // J102 of a declaration serial number; unscripted, a declaration debited successfully is settled.
    void SetSettlement(const std::string& sbxh, BizSettlement settlement);
    // J128 refuses with this error code (empty: it gives the order).
    void SetUnionPayRefusal(std::string errorCode);
    // J104 of a declaration serial number answers a voucher with these lines (zsxmMc, zspmMc, sjje, jkqx).
    void SetVoucherLines(const std::string& sbxh, std::vector<BizFields> lines);
    // J070 answers this many PDFs (1 unless set).
    void SetPdfCount(int count);

    // type, error code, message and data (a JSON text, or the order content of J128).
    void Answer(const std::string& service, const std::string& plainJson, std::string& type,
                std::string& errorCode, std::string& errorMessage, std::string& data);

    // The request bodies received, per service, in order.
    std::vector<std::string> Received(const std::string& service) const;
    // The voucher numbers J104 issued and J103 has not cancelled.
    std::vector<std::string> ValidVouchers() const;

    // What requests made of the desk, for a snapshot of the bureau (see DeclarationDesk::State).
    nlohmann::json State() const;
    void Restore(const nlohmann::json& state);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<BizFields>> agreements_, arrears_, voucherLines_;
    std::string outcome_ = "SUCCESS", outcomeMessage_;
    std::map<std::string, std::pair<std::string, std::string>> debits_;  // yblsh -> outcome, message
    std::map<std::string, std::string> sbxhOf_;                          // yblsh -> sbxh
    std::map<std::string, BizSettlement> settlements_;
    std::map<std::string, bool> paid_;  // sbxh
    std::string unionPayRefusal_;
    int pdfCount_ = 1;
    int voucherSerial_ = 0;
    std::vector<std::string> vouchers_;
    std::map<std::string, std::vector<std::string>> received_;
};

}  // namespace kwo::localbureau
