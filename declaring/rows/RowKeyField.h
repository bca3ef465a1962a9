#pragma once
// Which column identifies a row physically, for statements that delete or update rows in blocks.

#include <string>

#include "framework/services/TesseraIntf.h"

namespace kwo {

// "ROWID" on an SQLite connection; otherwise "ID" when the table has that field; otherwise empty (a
// table without a row key).
std::string GetRowKeyField(IDBMechanism* db, const std::string& table);
// The same on the module's database connection.
std::string GetRowKeyField(const std::string& table);

}  // namespace kwo
