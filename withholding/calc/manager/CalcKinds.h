#pragma once
// The income kinds of the calculation: their codes, income tables and calculation tables. Codes are
// asked of the income-item dictionary and table names of the kind managers at each use, never kept
// from the manager's construction (the dictionary may load after it).

#include <string>
#include <vector>

namespace kwo {

inline constexpr const char* kWageCalcTable = "KWO_YKYJ_GZXJJSB";
inline constexpr const char* kWageSplitTable = "KWO_YKYJ_GZXJFCB";
inline constexpr const char* kLabourCalcTable = "KWO_YKYJ_FGZXJJSB";
inline constexpr const char* kLabourAccumCalcTable = "KWO_YKYJ_FGZXJLJJSB";
inline constexpr const char* kBonusCalcTable = "KWO_YKYJ_QNJMXJSB";
inline constexpr const char* kAnnuityCalcTable = "KWO_YKYJ_NJLQJSB";
inline constexpr const char* kSeveranceCalcTable = "KWO_YKYJ_JCLDHTYCXBCJSB";
inline constexpr const char* kEarlyRetireCalcTable = "KWO_YKYJ_TQTXJSB";
inline constexpr const char* kEquityCalcTable = "KWO_YKYJ_GRGQJLSRJSB";
inline constexpr const char* kPreviousTable = "KWO_YKYJ_WYLJB";
// The memo of the stand-in payee that a loaded result of a payee who left the list carries.
inline constexpr const char* kVirtualPayee = "this is Virtual Nsr.";

// The income kinds that own a table of income rows.
enum class IncomeKind { Wage, Labour, Author, Royalty, Bonus, Annuity, Severance, EarlyRetire, Equity };

// The codes of the month, as the dictionary and the kind managers give them now.
struct CalcCodes {
    std::string wageGroup = "0100";
    std::string normalWage = "0101";
    std::string labourGroup = "0400";
    std::string labourGeneral = "0401";
    std::string insuranceAgent = "0402";
    std::string securitiesBroker = "0403";
    std::string labourOther = "0499";
    std::string authorGroup = "0500";
    std::string authorRow;  // the code the author's remuneration rows carry
    std::string royaltyGroup = "0600";
    std::string royaltyRow;
    std::string bonus = "0103";
    std::string annuity = "0110";
    std::string severance = "0108";
    std::string earlyRetire = "0111";
    std::string equity = "0109";

    // Read now from the dictionary and the kind managers.
    static CalcCodes Current();

    // The nine codes CalcTax over a list and LoadData accept, in order, and the row codes that stand
    // for a group in this system's rows (author's and royalty rows).
    std::vector<std::string> ValidCodes() const;
    bool IsValid(const std::string& code) const;
    bool IsAuthor(const std::string& code) const;
    bool IsRoyalty(const std::string& code) const;
    bool IsAccumulatedLabour(const std::string& code) const;
    // A code of the wages family (begins with "01").
    static bool IsWageFamily(const std::string& code);
};

// Case-insensitive equality of codes.
bool SameCode(const std::string& a, const std::string& b);

// The income table of a kind, from its manager; empty when the manager cannot be had.
std::string IncomeTableOf(IncomeKind kind);

// One entry of the cleaning list: a calculation table, its income table and the code condition.
struct CleanEntry {
    std::string calcTable;
    IncomeKind incomeKind;
    std::vector<std::string> codes;  // empty: every row of the payee
};
std::vector<CleanEntry> CleanEntries(const CalcCodes& codes);

}  // namespace kwo
