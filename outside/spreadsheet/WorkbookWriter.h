#pragma once
// Writing a Workbook as an .xlsx package: the worksheets' cells and merged ranges are written anew into
// the XML they came with; every other part of the package goes out as it came in.

#include <string>

#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

// Throws ExcelError with the user's message.
void SaveWorkbook(Workbook& book, const std::string& path);

}  // namespace kwo::xl
