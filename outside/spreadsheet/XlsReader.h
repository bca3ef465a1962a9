#pragma once
// Reading an .xls (BIFF) workbook through libfreexl into a Workbook that starts as a blank .xlsx
// package, so that it can be read and written like any other.

#include <memory>
#include <string>

#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

// Throws ExcelError with the user's message, naming `displayName`.
std::shared_ptr<Workbook> ReadXls(const std::string& path, const std::string& bytes,
                                  const std::string& displayName);

}  // namespace kwo::xl
