#include "declaring/DatabaseState.h"

namespace kwo {

std::string DatabaseState(IDBMechanism* db) {
    if (!db)
        return {};
    // total_changes: every row this connection wrote, committed or not; data_version: moves when
    // another connection commits.
    std::string state;
    for (const char* sql : {"SELECT total_changes()", "PRAGMA data_version"}) {
        Ref<IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL(sql) || q->IsEof())
            return {};
        state += q->GetFields()->GetField(0)->AsString() + "/";
        q->Close();
    }
    return state;
}

}  // namespace kwo
