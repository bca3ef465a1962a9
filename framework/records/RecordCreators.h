#pragma once
// How a module makes the common records. Error records come from the export "NewErrorInfo" of the
// module that publishes it (found once through the service factory, the address kept); column,
// page and export records are created by their GUID text through the factory.

#include "framework/records/ColumnInfo.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"
#include "framework/records/QueryCondition.h"

namespace kwo {

// The exports' signatures: each answers a new object with one reference for the caller, or null.
using NewErrorInfoProc = IErrorInfo* (*)();
using NewQueryConditionProc = IQueryCondition* (*)();
using NewPrintInfoProc = IPrintInfo* (*)();

// A new error record. Without a factory or an export of that name the module's own record class is
// used, so that callers always get one.
Ref<IErrorInfo> NewErrorInfo();
// New records through the factory; null when it cannot create them.
Ref<IColumnInfo> NewColumnInfo();
Ref<IColumnInfos> NewColumnInfos();
Ref<IPageInfo> NewPageInfo();
Ref<IExportInfo> NewExportInfo();

}  // namespace kwo
