#pragma once
// The import of a withholding kind's spreadsheet through the shared sheet import
// (declaring/rows/SheetImportOf.h).

#include <string>
#include <vector>

#include "declaring/rows/SheetImportOf.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "withholding/managers/ManagerParts.h"

namespace kwo {

// The import of a withholding kind's sheet.
int ImportSheet(IItemManagerParts& manager, IProgressView* view, const std::string& fileName,
                IKWO_YKYJ_TaxItems* good, const std::vector<ImportColumn>& mapping, bool reread,
                IKWO_YKYJ_TaxItems* errors, ImportCounts& counts);

}  // namespace kwo
