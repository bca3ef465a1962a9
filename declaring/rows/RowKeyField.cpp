#include "declaring/rows/RowKeyField.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"

namespace kwo {

std::string GetRowKeyField(IDBMechanism* db, const std::string& table) {
    if (!db)
        return {};
    if (EqualsNoCase(db->GetDBType(), "SQLITE"))
        return "ROWID";
    return db->FieldExists(table, "ID") ? "ID" : std::string();
}

std::string GetRowKeyField(const std::string& table) {
    Ref<IDBMechanism> db = GetDBMechanism();
    return GetRowKeyField(db.get(), table);
}

}  // namespace kwo
