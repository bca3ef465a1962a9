#pragma once
// The automatic fill of the cumulative special additional deductions of one income month's wage rows
// from the deduction amounts the special-deduction records keep per payee, kind and period
// (KWO_ZXFJKC_KCJEB). For each listed payee with a normal-wage row in the month it sums the amounts of
// children's education (0201), continuing education (0202), housing loan (0204), housing rent (0205)
// and support of the elderly (0206) over the months of the year that apply, and writes the five
// cumulative amounts, their total and GXBZ 1 into the payee's row.
//
// Housing loan and rent exclude each other. When a payee's records have both, in either mode the row
// keeps the one it already holds (filled from its records) and the other is 0; a row that holds
// neither gets neither, and the result message names the payee so that the user chooses. A record of an
// unknown YDBZ counts for no month. The run is one transaction nested in the caller's and fails as a
// whole, naming the payee, when any row cannot be written.

#include <map>
#include <string>

#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

class TAutoCalcZXFJKC {
  public:
    struct Amounts {
        Amount ZNJY, JXJY, ZFDK, ZFZJ, SYLR;
        Amount Total() const { return ZNJY + JXJY + ZFDK + ZFZJ + SYLR; }
    };

    TAutoCalcZXFJKC(IDBMechanism* db, int agent, const std::string& month, INsrItems* payees,
                    IProgressView* view);

    // Clearing step before the overwriting mode: every wage row of the month (true) or the listed
    // payees' rows only.
    void SetClearAllRows(bool all) { clearAllRows_ = all; }
    // Overwrites the rows' amounts with the sums.
    int AutoDeduct();
    // Keeps the amounts a row already holds and fills the others.
    int AutoDeductNoCover();
    Ref<IErrorInfo> GetErrorInfo() { return error_; }

    // How many months an amount counts for: 0 when the record does not apply.
    static int DeductionMonths(int ydbz, const std::string& month, DateTime employed, DateTime left,
                               DateTime validFrom, DateTime validTo);

  private:
    bool QueryKCJEB();
    bool ReadCurrent(std::map<std::string, Amounts>& current);
    int Write(bool overwrite);

    IDBMechanism* db_;
    int agent_;
    std::string month_;
    std::string year_;
    Ref<INsrItems> payees_;
    Ref<IProgressView> view_;
    Ref<IErrorInfo> error_;
    bool clearAllRows_ = true;
    std::map<std::string, Amounts> sums_;  // payee id -> summed amounts of the run
    std::string report_;
};

}  // namespace kwo
