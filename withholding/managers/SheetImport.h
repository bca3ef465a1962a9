#pragma once
// The import of a withholding kind's spreadsheet through the shared sheet import (SheetImportOf.h), and
// the matching of a layout's import columns to a workbook's header row.

#include <string>
#include <vector>

#include "declaring/rows/SheetImportOf.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "withholding/managers/ManagerParts.h"

namespace kwo {

// The layout's import columns matched by caption to the header row of the file's first sheet (the first
// row that holds the captions of the document kind and the number); -1 for a column the header lacks.
int MapSheetColumns(IColumnInfos* layout, IErrorInfo* error, const std::string& fileName,
                    std::vector<ImportColumn>& mapping);

// The import of a withholding kind's sheet.
int ImportSheet(IItemManagerParts& manager, IProgressView* view, const std::string& fileName,
                IKWO_YKYJ_TaxItems* good, const std::vector<ImportColumn>& mapping, bool reread,
                IKWO_YKYJ_TaxItems* errors, ImportCounts& counts);

}  // namespace kwo
