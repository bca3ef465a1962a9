#pragma once
// The classified income declare manager: the declaring road (declaring/DeclareRoadManager.h) over
// KWO_FLSD_SBZB with the module's record, documents, month totals and checks.

#include <string>

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "declaring/DeclareRoadManager.h"
#include "declaring/MonthTotals.h"

namespace kwo {

// The code with which the month without detail rows has no record yet.
inline constexpr int kFLSDNoRowsCode = kNoMonthRowsCode;

// The module as the declaring road sees it.
const TDeclareModule& FLSDDeclareModule();

class TKWO_FLSD_DeclareManager : public TDeclareRoadManager<IKWO_FLSD_DeclareManager> {
  public:
    static constexpr const char* kTable = "KWO_FLSD_SBZB";

    TKWO_FLSD_DeclareManager();

    // Refuses a month with a payee the bureau has not registered before anything is locked.
    int Declare(IKWO_DeclareInfo* info, IProgressView* progress) override;
    // True with code 1 and "{}" when the current record's state number is 3.
    bool CanDeclare() override;
};

// The month's totals of the detail rows into a record that may still be declared, saved with the
// module's declare manager (a sent record keeps what was sent: true). False with the reason in `error`.
bool Summarize(IKWO_DeclareInfo* info, IErrorInfo* error);

}  // namespace kwo
