#pragma once
// The relief spreadsheets the manager writes: the export form of the relief-amount schedule and the
// reference sheet of the import template (every valid relief mode, income item, relief item and
// nature).

#include <array>
#include <functional>
#include <string>

#include "declaring/reliefs/JMRecordsIntf.h"
#include "framework/services/ExcelServiceIntf.h"

namespace kwo {

// The income items of the template's reference sheet, in their order there.
inline constexpr std::array<const char*, 12> kJMTemplateIncomeItems = {
    "0101", "0107", "0108", "0109", "0111", "0110", "0401", "0402", "0403", "0499", "0500", "0600"};

// The form's rows: detail rows from 5, rows 5 to 9 are in the form, the total below them.
inline constexpr int kJMExportFirstRow = 5;
inline constexpr int kJMExportLastFormRow = 9;
inline constexpr int kJMExportAmountColumn = 7;

struct JMExportHead {
    std::string month;  // "yyyyMM"
    std::string agentName;
    std::string agentCode;
};

// Fills the form on the sheet with every detail row of the summaries; the row of the total.
int FillJMExportForm(IExcelSheet* sheet, IKWO_YKYJ_JMSummarys* summarys, const JMExportHead& head);

// Fills the form `formName` of the templates folder with the summaries' detail rows, the month
// "yyyyMM" and the agent, lets `more` add to it (given the row of the total) and saves it as
// `fileName`. The workbook is written beside the target and put in its place only when complete, so a
// failure leaves no half-written file. 0; -1 with the message; -2 when filling threw (the exception's
// message).
int WriteJMExportFile(const std::string& formName, IKWO_YKYJ_JMSummarys* summarys, const std::string& month,
                      const std::string& fileName, std::string& message,
                      const std::function<void(IExcelSheet*, int)>& more = {});

// Writes the reference rows of a mode and income item from `row` on (advanced past them); false with
// the message when the dictionary offers no relief item for them.
bool WriteJMXXToExcel(IExcelSheet* sheet, int mode, const std::string& sdxm, int& row, std::string& message);

}  // namespace kwo
