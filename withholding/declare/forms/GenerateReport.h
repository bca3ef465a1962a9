#pragma once
// The export of a month's withholding declaration as the form "个人所得税扣缴申报表": a copy of the
// template with one row per payee entry of each income kind (wages first, then the other kinds, then
// the summary-declaration rows) and the totals row below them, saved under the caller's file name.
//
// A plain object made for one export: its totals are never reset. The declaration manager's
// GenerateReport makes one, calls GenerateReport and copies GetErrorInfo into its own error record
// when the result is -1:
//
//     TKWO_YKYJ_GenerateReport generator;
//     const int result = generator.GenerateReport(info, fileName, progress);
//     if (result == -1)
//         errorInfo->Assign(generator.GetErrorInfo().get());
//
// The month is the declaration manager's income month and the agent the current agent; the record
// only has to be a withholding declaration record. Results are 0 (done) or -1 (the reason in the
// error record); no exception leaves the object.

#include <string>

#include "declaring/DeclareInfo.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/ProgressViewIntf.h"
#include "withholding/declare/forms/ReportTotals.h"

namespace kwo {

struct FormDef;

class TKWO_YKYJ_GenerateReport {
  public:
    TKWO_YKYJ_GenerateReport();
    TKWO_YKYJ_GenerateReport(const TKWO_YKYJ_GenerateReport&) = delete;
    TKWO_YKYJ_GenerateReport& operator=(const TKWO_YKYJ_GenerateReport&) = delete;

    // The file of that name is written only when every row was; the progress view may be null.
    int GenerateReport(IKWO_DeclareInfo* declareInfo, const std::string& fileName, IProgressView* progress);
    Ref<IErrorInfo> GetErrorInfo() const { return errorInfo_; }
    // What the rows written so far add up to.
    const TReportTotals& GetTotals() const { return totals_; }

  private:
    int DoGenerateReport(const std::string& fileName, IProgressView* progress);

    // The steps in the order of the form; each reads and advances the row counter.
    int DoExportGZXJ(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportFGZXJ(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportQNJ(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportNJLQ(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportJCLDHT(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportTQTX(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportGQJL(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportLWBC(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportHZXM(IExcelSheet* sheet, int& row, IProgressView* progress);
    int DoExportHJXM(IExcelSheet* sheet, int& row, IProgressView* progress);

    // The row procedure that the payee forms and the summary form share.
    int ExportForm(const FormDef& form, IExcelSheet* sheet, int& row, IProgressView* progress);

    Ref<IErrorInfo> errorInfo_;
    TReportTotals totals_;
    std::string month_;
    int agent_ = 0;
};

}  // namespace kwo
