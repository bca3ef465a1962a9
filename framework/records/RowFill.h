#pragma once
// Records filled from the current row of a query, each value read as its property's kind wants it
// (amounts exactly, dates as stored).

#include "framework/module/BusinessObject.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

// A stored value as a property of `kind` takes it; nothing for interface properties.
PropValue StoredValue(PropKind kind, IDBValue* field);

// Every column whose name is a published, writable property of the record; other columns are skipped.
void FillFromRow(IBusinessObject* record, IDBFields* fields);

}  // namespace kwo
