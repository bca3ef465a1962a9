#pragma once
// Reading an .xlsx package into a Workbook: shared and inline strings, numbers, dates by their number
// format, booleans, errors, formulas with their cached results, merged ranges, every worksheet.

#include <map>
#include <memory>
#include <string>

#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

// Limits against crafted files.
inline constexpr size_t kMaxSharedStrings = 4'000'000;
// Cells of all worksheets together: the setting KWO_XLSX_MAX_CELLS, else this. Beyond it a workbook is
// refused as too large before its sheets are parsed.
inline constexpr size_t kDefaultMaxCells = 5'000'000;
size_t MaxWorkbookCells();

// `parts` are the package's entries; `displayName` names the file in messages. Throws ExcelError.
std::shared_ptr<Workbook> ReadPackage(std::map<std::string, std::string> parts,
                                      const std::string& displayName);

}  // namespace kwo::xl
