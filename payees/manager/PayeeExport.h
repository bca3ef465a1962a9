#pragma once
// Writing payees as the grid shows them: the exported columns' captions, then one payee a row with
// the manager's display texts. File type 1 is a workbook, always written as .xlsx (a name ending in
// another extension gets ".xlsx" in its place); type 0 a UTF-8 text with tab-separated columns.

#include <string>

#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// `errors` (may be null) adds a last column "错误信息": per row, the message of an IErrorInfo at the
// same position, or the error of a payee record there. `written` receives the file's name.
bool ExportPayees(ITaxNsrManager& manager, IItems& items, IColumnInfos& columns, const std::string& fileName,
                  int fileType, IItems* errors, IProgressView* view, std::string& written,
                  std::string& error);

}  // namespace kwo
