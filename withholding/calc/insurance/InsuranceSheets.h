#pragma once
// Spreadsheet import and export of the two insurance schedules: the import files (header row, one
// policy a row, checked row by row into an import log) and the export forms filled from templates.

#include <string>

#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "withholding/calc/insurance/InsuranceContext.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"

namespace kwo {

// The templates' file names in the templates folder, and the import files' header captions.
inline constexpr const char* kSYJKBXExportTemplate = "商业健康保险税前扣除情况明细表_导出模板.xlsx";
inline constexpr const char* kSYYLBXExportTemplate = "税延养老保险扣除情况明细表_导出模板.xlsx";
inline constexpr const char* kSYJKBXImportHeader[] = {"工号",      "姓名",        "*证照类型",
                                                      "*证照号码", "*税优识别码", "*保单生效日期",
                                                      "*年度保费", "*月度保费",   "*本期扣除金额"};
inline constexpr const char* kSYYLBXImportHeader[] = {"工号",
                                                      "姓名",
                                                      "*证照类型",
                                                      "*证照号码",
                                                      "*税延养老账号编号",
                                                      "*申报扣除月份起",
                                                      "*申报扣除月份止",
                                                      "*报税校验码",
                                                      "*年度保费",
                                                      "*月度保费",
                                                      "*本期扣除金额"};
// Where the export forms' parts lie (column, row from 0).
inline constexpr int kSYJKBXFirstDataRow = 6;
inline constexpr int kSYYLBXFirstDataRow = 7;
inline constexpr int kExportTemplateRows = 19;
inline constexpr const char* kPeriodPlaceholder = "年    月    日至    年    月    日";

// The manager's own error info carries the outcome (the log file as code 2 on success).
int ImportSYJKBXSheet(IKWO_YKYJ_SYJKBXManager& manager, insurance::PayeeSource& payees,
                      const std::string& fileName, Ref<IKWO_YKYJ_SYJKBXSummaryItems>& summaries,
                      IProgressView* view);
int ImportSYYLBXSheet(IKWO_YKYJ_SYYLBXManager& manager, insurance::PayeeSource& payees,
                      const std::string& fileName, Ref<IKWO_YKYJ_SYYLBXSummaryItems>& summaries,
                      IProgressView* view);
int ExportSYJKBXSheet(IErrorInfo& error, const std::string& fileName, IKWO_YKYJ_SYJKBXItems* items,
                      IProgressView* view);
int ExportSYYLBXSheet(IErrorInfo& error, const std::string& fileName, IKWO_YKYJ_SYYLBXItems* items,
                      IProgressView* view);

}  // namespace kwo
