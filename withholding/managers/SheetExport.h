#pragma once
// The export of rows to a workbook (file type 1) or a tab-separated text file (file type 0): a header of
// the exported columns' captions, then one line per row with the texts grids show; amount columns are
// written as numbers. The error export puts each row's messages in a first column "错误详情".

#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

// `selection` (may be null) picks the layout columns by property name, marked for export; else the
// layout's export columns. 0 with "成功导出%d条信息。" (code 1), or -1.
int ExportRows(TItemManagerOps& manager, IExportInfo* info, IColumnInfos* selection, bool withErrors,
               IProgressView* view);

}  // namespace kwo
