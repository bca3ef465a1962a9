#pragma once
// Reading an .xlsx package into a Workbook: shared and inline strings, numbers, dates by their number
// format, booleans, errors, formulas with their cached results, merged ranges, every worksheet.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "outside/spreadsheet/Workbook.h"
#include "outside/spreadsheet/WorkbookLimits.h"

namespace kwo::xl {

// `parts` are the package's entries; `displayName` names the file in messages. With a `rowLimit` of 0
// or more each worksheet keeps only its rows before it, only the shared strings they refer to are read,
// and the workbook is marked headOnly. Throws ExcelError.
std::shared_ptr<Workbook> ReadPackage(std::map<std::string, std::string> parts,
                                      const std::string& displayName, int rowLimit = -1);

}  // namespace kwo::xl
