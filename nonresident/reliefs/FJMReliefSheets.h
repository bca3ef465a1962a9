#pragma once
// The spreadsheets of the non-resident reduction form: the import template's rules (a job number
// column before the name, "正常工资薪金" read as the foreigners' wages, author's remuneration never
// imported, each summary refused for its first fault) and the export form, whose treaty section
// follows the reductions' total.

#include <string>

#include "declaring/reliefs/JMSheetImport.h"
#include "nonresident/reliefs/FJMReliefsIntf.h"

namespace kwo {

inline constexpr const char* kFJMImportTemplate = "非居民减免事项附表导入.xlsx";
inline constexpr const char* kFJMExportTemplate = "非居民减免信息导出.xlsx";

// The treaty section of the form: its caption rows four rows below the reductions' total, five
// prepared rows, then the treaty total and the grand total.
inline constexpr int kFJMTreatyOffset = 4;
inline constexpr int kFJMTreatyFormRows = 5;
inline constexpr int kFJMTreatyTotalRow = 19;

const JMImportRules& FJMImportRules();

// Fills the export form from the templates folder with the reduced-tax items and the treaty rows of
// the month "yyyyMM" and saves it as `fileName`. The workbook is written beside the target and put in
// its place only when complete, so a failure leaves no half-written file. 0; -1 with the message; -2
// when filling threw (the message then the exception's).
int WriteFJMExportForm(IKWO_YKYJ_JMSummarys* jsSummarys, IKWO_FJM_SSXDItems* ssxdItems,
                       const std::string& month, const std::string& fileName, std::string& message);

}  // namespace kwo
