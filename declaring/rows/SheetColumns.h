#pragma once
// The matching of a layout's import columns to a workbook's header row, which the import screen shows
// before an import of any income kind.

#include <string>
#include <vector>

#include "declaring/rows/ManagerResults.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"

namespace kwo {

// The layout's import columns matched by caption to the header row of the file's first sheet (the first
// row that holds the captions of the document kind and the number); -1 for a column the header lacks.
int MapSheetColumns(IColumnInfos* layout, IErrorInfo* error, const std::string& fileName,
                    std::vector<ImportColumn>& mapping);

}  // namespace kwo
