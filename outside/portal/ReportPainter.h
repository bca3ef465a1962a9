#pragma once
// Paints a report layout with its field values into a PDF file through Qt's printer. Blocks run down
// the page and continue on a new page where they do not fit (a table between its rows). Needs the
// process's QGuiApplication and its thread.

#include <string>

#include "outside/portal/ReportLayout.h"

namespace kwo::report {

bool PaintReport(const TReportLayout& layout, const TPageSetup& setup, const FieldValues& values,
                 const std::string& pdfFile, std::string& error);

}  // namespace kwo::report
