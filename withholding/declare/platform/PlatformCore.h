#pragma once
// The state both platform managers keep (error info, income-item table map) and the parts of their
// operations that do not depend on the insurance kind: the statement of the payees already deducted
// in the month, the loading of the income rows of the import, the save of the changed rows and the
// report of the verification.

#include <string>
#include <vector>

#include "framework/records/ErrorInfo.h"
#include "withholding/declare/platform/PlatformSupport.h"

namespace kwo::platform {

class TPlatformCore {
  public:
    explicit TPlatformCore(const char* className);

    Ref<IErrorInfo> Error() const { return error_; }
    SDXMTables& Tables() { return tables_; }
    std::string Op(const char* operation) const { return className_ + "." + operation; }

    // The sub-select "NSRID, 1.00 AS <column>" of the payees whose rows of the month carry the deduction
    // in the map's tables, joined by UNION; empty (error set) when the map is empty or names a table
    // that is no plain name. Binds :KJYWRID and :SDYF.
    std::string DeductedPayees(const char* column);

    // The month's rows of the income item; with `onePerPayee` only a payee's first row. -1 with the
    // reason (the item manager's when its load fails).
    int LoadTaxItems(Ref<IKWO_YKYJ_TaxItems>& rows, const std::string& sdxm, bool onePerPayee);

    // Saves the changed rows of the income item ("SAVETYPE=UPDATE;"); -1 with the manager's reason.
    int SaveTaxItems(IKWO_YKYJ_TaxItems* changed, const std::string& sdxm);

    // Adds a refused (or warned) record to the report.
    void Report(const std::string& xm, const std::string& zzlx, const std::string& zzhm,
                const std::string& message);
    // The report with its counts becomes the error info's message (the code stays).
    void FinishReport(int total, int passed);

  private:
    std::string className_;
    Ref<IErrorInfo> error_;
    SDXMTables tables_;
    std::string report_;
};

}  // namespace kwo::platform
