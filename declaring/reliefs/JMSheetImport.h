#pragma once
// The relief import: the rows of a filled import template become detail rows (each checked on its
// own), the rows are grouped into summaries of the manager's month (each checked as a whole), and the
// outcome is written as a report. A faulty row or summary becomes a report line, never a failure.
// The import templates of the declaring modules differ in a few rules (JMImportRules); the withholding
// module's are the defaults.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "declaring/reliefs/JMRecordsIntf.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// The captions of the template's first row, columns 0 to 7.
inline constexpr std::array<const char*, 8> kJMImportCaptions = {
    "姓名", "*证照类型", "*证照号码", "*所得项目", "*减免方式", "*减免事项", "*减免性质", "*减免税额"};

// The captions of the templates with a job number column before the name, and the author's
// remuneration those templates refuse ("0500" the class the item's name may read as, "0501" the item):
// its reductions are made by the system.
inline constexpr std::array<const char*, 9> kJMImportCaptionsWithJobNumber = {
    "工号",      "姓名",      "*证照类型", "*证照号码", "*所得项目",
    "*减免方式", "*减免事项", "*减免性质", "*减免税额"};
std::map<std::string, std::string> JMAuthorItemsRefused();

// What distinguishes one module's import template and its checks.
struct JMImportRules {
    // Row 0 from column 0; the name and the seven fields follow at `nameColumn`.
    std::vector<std::string> captions;
    int nameColumn = 0;
    // Income item names read as other names of the dictionary.
    std::map<std::string, std::string> sdxmAliases;
    // Income items refused, with their message.
    std::map<std::string, std::string> refusedItems;
    // The report's count line, with the rows read and the items accepted.
    const char* countLine = "";
    // The count line when no item was accepted; the count line itself when null.
    const char* noneAcceptedLine = nullptr;
    // The refusal of an item without a summary: name, document kind, number (and the income item when
    // `noSummaryNamesItem`).
    const char* noSummaryText = "";
    bool noSummaryNamesItem = false;
    // A summary reports its first fault only.
    bool firstFaultOnly = false;
    // The amount's caption in the empty-field message, and its refusals as a non-number and below zero.
    const char* amountCaption = "减免税额";
    const char* amountNotNumber = "【减免税额】必须是数字。";
    const char* amountNegative = "【减免税额】不能小于零。";
};

const JMImportRules& YKYJImportRules();

struct JMImportContext {
    const JMImportRules* rules = &YKYJImportRules();
    int agent = 0;
    std::string month;
    Ref<INsrItems> payees;
    // The manager's summaries the imported rows must belong to.
    Ref<IKWO_YKYJ_JMSummarys> jmSummarys;
    Ref<IKWO_YKYJ_JMSummarys> msSummarys;
    // The quota check of the reduction for disabled persons, lonely elderly and martyrs' families:
    // -1 when the summary (with the pending ones of the import) exceeds the monthly quota.
    std::function<int(IKWO_YKYJ_JMSummary*, IKWO_YKYJ_JMSummarys*, Amount&)> checkQuota;
};

// True when row 0 holds exactly the template's captions.
bool HasJMImportHeader(IFileCells* sheet, const JMImportRules& rules = YKYJImportRules());

struct JMImportRows {
    Ref<IKWO_YKYJ_JMItems> items;
    std::string errors;  // each error "\r\n行:<row> <message>\r\n"
    int read = 0;        // non-empty rows
};
// Rows 1 .. the sheet's row count; the progress position follows the row.
JMImportRows ReadJMItems(IFileCells* sheet, const JMImportContext& context, IProgressView* progress);

struct JMImportGroups {
    std::string errors;
    int accepted = 0;  // detail rows of the accepted summaries
};
// Empties `out` and fills it with the accepted summaries (in the reverse order of their first row).
JMImportGroups GroupJMItems(IKWO_YKYJ_JMItems* items, const JMImportContext& context,
                            IKWO_YKYJ_JMSummarys* out);

// A filled import template read, checked and reported: `out` receives the accepted summaries and the
// error record the report's path as code 2 (0); a missing file, a file that does not read or is not the
// template gives code 1 with its message (-1). The progress view is started and finished here; the
// context's month and payees are the caller's.
int ImportReliefFile(const std::string& fileName, const JMImportContext& context, IKWO_YKYJ_JMSummarys* out,
                     IProgressView* progress, IErrorInfo* error);

std::string JMImportReport(int read, int accepted, const std::string& rowErrors,
                           const std::string& groupErrors, const JMImportRules& rules = YKYJImportRules());

}  // namespace kwo
