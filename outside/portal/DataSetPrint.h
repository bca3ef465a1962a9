#pragma once
// The print of a list of records: a data set of the records (the general in-memory data set) printed
// through a report layout of the reports folder into a PDF file (docs/ReportLayout.md, "Data-set
// tables"). The insurance platform records and the preferential filings print through it.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "outside/portal/ReportData.h"
#include "outside/ravelin/DataSet.h"

namespace kwo::report {

// What a print takes besides the data set: the report's own field values (over the configuration's
// defaults) and the data table's columns (when empty, those of the field configuration).
struct PrintExtras {
    std::map<std::string, std::string> values;
    std::vector<PrintColumn> columns;
};

// A new PDF file name for a print in the reports folder (the setting KWO_REPORT_DIR, else
// "<data folder>/Reports", made when missing): the stem of `nameFile` and the time, numbered when that
// name is taken.
std::filesystem::path NewReportFile(const std::string& nameFile);

// Prints the data set with the layout, the field configuration and the printer settings (full paths).
// True with the PDF's path; false with the reason in Chinese and no file left behind.
bool PrintDataSet(IDataSet* data, const std::string& layoutFile, const std::string& fieldFile,
                  const std::string& setupFile, std::string& pdfFile, std::string& error,
                  const PrintExtras& extras = {});
// A report printed off the UI thread; a layout not found (its file follows the "[").
inline constexpr const char* kPrintOffGuiThreadText = "报表打印需要在程序的界面线程中进行。";
inline constexpr const char* kPrintLayoutMissingPrefix = "没有找到相应的打印模板[";

}  // namespace kwo::report
