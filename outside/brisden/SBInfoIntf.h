#pragma once
// The declarations of the old-rules client (income months up to 2018): one row of the table SBZB per
// report of a month, with its sending, processing and feedback states. The service holds the current
// agent's declarations and the desk's current income month; it reads and writes the database of the
// running sub-application. Nothing throws: failures answer -1 (or nothing) with the reason in
// GetErrorText.

#include <optional>
#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/Interface.h"

namespace kwo {

// Report kinds of the old-rules desk.
inline constexpr const char* kSBZL_Withholding = "SB0603";       // the withholding report
inline constexpr const char* kSBZL_RestrictedStock = "SB0636";   // restricted-stock transfers
inline constexpr const char* kSBZL_SpecificIndustry = "SB0611";  // specific industries

struct TOldDeclare {
    int kjywrid = 0;
    // "SB0603_<agent code>_<yyyyMM>": seven characters of kind, then the agent code up to the next "_".
    std::string wysbh;
    std::string kind;         // SBZL, "SB0603"
    std::string sdyf;         // the income month, "yyyyMM"
    int sendState = 0;        // SBZT: 2 sent
    int processState = 0;     // CLZT: the bureau's processing; below 2 or 5 still in hand, 3 declared
    int thirdState = 0;       // FKZT: the feedback state; 0 or 3 still awaiting feedback
    std::string declareTime;  // SBRQ
    Amount tax;               // YNSE, the tax of the report
    bool paid = false;        // JKBZ
    std::string voucher;      // YHPZH, the bank-side voucher number
    int detailCount = 0;      // MXS, the lines of the report

    // Whether the report was sent and the bureau's answer is still awaited (what the feedback of the
    // current month fetches).
    bool AwaitsFeedback() const { return sendState == 2 && (processState < 2 || processState == 5); }
};

// The unique declaration number of a report.
std::string MakeWYSBH(const std::string& kind, const std::string& agentCode, const std::string& month);

class ISBInfo : public IInterface {
  public:
    KWO_INTERFACE("{3E6B7F21-9C4D-4A8B-B1E2-5D0F6A7C8E91}");

    // Reads the current agent's declarations and its desk month; 0, or -1 without a database or agent.
    virtual int Load() = 0;
    // The desk's current income month ("yyyyMM"); after Load, the month kept for the agent, else the
    // latest month the old rules cover before the reference month.
    virtual std::string GetSDYF() = 0;
    // Keeps the desk's month for the agent (stored with the agent's settings); -1 for a malformed month.
    virtual int SetSDYF(const std::string& month) = 0;
    // The month the bureau declares for now: the calendar month, but never after 201901 (the old rules
    // end with the income month 201812).
    virtual std::string GetReferenceMonth() = 0;

    // Every declaration of the agent ordered by month and kind.
    virtual std::vector<TOldDeclare> GetDeclareInfos() = 0;
    virtual int GetCount() = 0;
    virtual std::optional<TOldDeclare> FindDeclare(const std::string& kind, const std::string& month) = 0;
    // The withholding report of the desk's month.
    virtual std::optional<TOldDeclare> GetCurrentDeclare() = 0;

    // A new, unsent report of a kind for a month (type is kept for callers that pass one, 0 today);
    // 0, 1 when it exists already, -1 on failure.
    virtual int CreateMonth(const std::string& month, const std::string& kind, int type) = 0;
    // Inserts or replaces a report of the current agent; 0 or -1.
    virtual int SaveDeclare(const TOldDeclare& declare) = 0;

    virtual std::string GetErrorText() = 0;
};

}  // namespace kwo
