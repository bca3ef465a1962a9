#pragma once
// Fills a record from the current row of a query: every column whose name is a published property of
// the record, read as the property's type (amounts exactly, dates as stored); other columns are skipped.

#include "framework/module/BusinessObject.h"
#include "outside/tessera/TesseraIntf.h"

namespace kwo {

void FillFromRow(IBusinessObject* record, IDBFields* fields);

}  // namespace kwo
