#pragma once
// The print of the platform records: a data set of the records printed through a report layout of the reports
// folder into a PDF file (docs/ReportLayout.md, "Data-set tables").

#include <string>

#include "outside/ravelin/DataSet.h"

namespace kwo::platform {

// Prints the data set with the layout, the field configuration and the printer settings (full paths).
// True with the PDF's path; false with the reason in Chinese and no file left behind.
bool PrintDataSet(IDataSet* data, const std::string& layoutFile, const std::string& fieldFile,
                  const std::string& setupFile, std::string& pdfFile, std::string& error);

}  // namespace kwo::platform
