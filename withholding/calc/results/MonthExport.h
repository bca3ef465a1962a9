#pragma once
// The month export of the calculation results: one sheet row per calculated payee and income item of
// the current month (every kind, or the one named by "SDXM" in the parameter text), filled into a copy
// of the template "综合所得预扣预缴.xlsx" page by page from the calculation tables joined with the
// income rows, and saved under the target name only when every row was written.

#include <string>

#include "framework/module/BusinessObject.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/results/MonthExportColumns.h"

namespace kwo {

class TYKYJMonthExport : public Extends<TYKYJMonthExport, TBusinessObject, IYKYJMonthExport> {
  public:
    bool ExportMonth(const std::string& file, const std::string& params, IProgressView* progress,
                     IErrorInfo* error) override;

    // Rows read per page.
    static constexpr int kPageSize = 1000;

  private:
    bool DoExportAllEx(const std::string& file, IProgressView* progress, const std::string& params,
                       const std::string& templateFile, IErrorInfo* error);
};

}  // namespace kwo
