#pragma once
// The export of rows to a workbook (file type 1) or a tab-separated text file (file type 0): a header of
// the exported columns' captions, then one line per row with the texts grids show; amount columns are
// written as numbers. The error export puts each row's messages in a first column "错误详情".

#include <functional>
#include <optional>
#include <string>

#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// What an export reads of a manager of any module: its layout, its error info, and the text of a
// layout column of one of its rows (nullopt for an item that is not one of its rows), with the row's
// error list.
struct RowsExport {
    IColumnInfos* layout = nullptr;
    IErrorInfo* error = nullptr;
    std::function<std::optional<std::string>(IInterface* item, int column, std::string& errors)> text;
    bool workbooksOnly = false;  // refuses the text file (type 0)
};

// `selection` (may be null) picks the layout columns by property name, marked for export; else the
// layout's export columns. 0 with "成功导出%d条信息。" (code 1), or -1.
int ExportItems(const RowsExport& source, IExportInfo* info, IColumnInfos* selection, bool withErrors,
                IProgressView* view);

// The error column's text of a row's error list: "1、a;2、b;".
std::string ErrorDetails(const std::string& errorMsg);

}  // namespace kwo
