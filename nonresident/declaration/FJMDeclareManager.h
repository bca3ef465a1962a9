#pragma once
// The non-resident declare manager: the declaring road (declaring/DeclareRoadManager.h) over
// KWO_FJM_SBZB with the non-resident records, documents, month tables and check; the month's totals
// (Summarize) and the check before a month is declared (TFJMDeclareDataChecker).

#include <string>
#include <vector>

#include "declaring/DeclareRoadManager.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"

namespace kwo {

// The non-resident module as the declaring road sees it.
const TDeclareModule& FJMDeclareModule();

// The tables that hold the month's non-resident income rows with their amendment copies: the tables of
// the kind managers the category manager's income reports name, each once, in the reports' order.
// Throws when the category manager cannot be had.
std::vector<TAmendTable> FJMIncomeTablePairs();
std::vector<std::string> FJMIncomeTables();

class TFJMDeclareManager : public TDeclareRoadManager<IFJMDeclareManager> {
  public:
    static constexpr const char* kTable = "KWO_FJM_SBZB";

    TFJMDeclareManager();

    // The registration check: true with code 1 and "{}" when it passes; false with the checker's
    // reason, also when it could not run.
    bool CanDeclare() override;
};

// The check before a month is declared: every payee of the month's income rows was reported to the
// bureau successfully once (it has the bureau's registration number).
class TFJMDeclareDataChecker {
  public:
    TFJMDeclareDataChecker();
    bool DOcheckNSRDjxh();
    Ref<IErrorInfo> GetErrorInfo() { return errorInfo_; }

  private:
    Ref<IErrorInfo> errorInfo_;
};

// The month's totals into the record: SBRS the distinct payees over the income tables, SBRC their
// rows and the five amounts their sums; the record is saved with the module's declare manager and
// takes the saved values. False with the reason in `error`: a record that is null or no non-resident
// record, a failed statement, a failed save.
bool Summarize(IKWO_DeclareInfo* info, IErrorInfo* error, IProgressView* progress);

}  // namespace kwo
