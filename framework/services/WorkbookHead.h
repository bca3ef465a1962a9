#pragma once
// A look at a workbook's head, for what needs only its first rows (finding the header row of an
// import): of each worksheet of an .xlsx file only the rows before a limit are read, so that a sheet of a
// hundred thousand rows is not read whole for it. An .xls file is read whole.

#include <string_view>

#include "framework/services/ExcelServiceIntf.h"

namespace kwo {

// A spreadsheet service holding the head of the file: the rows before `rows` (counted from 0) as
// LoadFromFile reads them, nothing after. Its workbook cannot be saved (SaveToFile refuses it). Nothing,
// with the reason in `error` (the text LoadFromFile gives), when the file does not read.
Ref<IExcelService> NewWorkbookHead(std::string_view fileName, int rows, std::string& error);

}  // namespace kwo
