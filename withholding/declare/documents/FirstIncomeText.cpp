#include "withholding/declare/documents/FirstIncomeText.h"

#include <map>

#include "declaring/DocumentContext.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

// The table's primary key columns in key order; its row id when it has none.
std::string KeyOrder(IDBMechanism* db, const std::string& table, const std::string& operation) {
    // The table names are the program's own (checked when read from the managers); PRAGMA takes no
    // parameters.
    const std::string sql = "PRAGMA table_info(\"" + table + "\")";
    Ref<IDBQuery> q = db->NewQuery();
    q->SetSQL(sql);
    if (!q->Open()) {
        TraceError(operation + " 执行SQL【" + sql + "】异常，原因：" + q->GetLastErrorText() + "。");
        throw DocumentFailure(1, kDatabaseFailureText);
    }
    std::map<int, std::string> key;
    Ref<IDBFields> fields = q->GetFields();
    for (; !q->IsEof(); q->Next())
        if (const int position = fields->FieldByName("pk")->AsInteger(); position > 0)
            key[position] = fields->FieldByName("name")->AsString();
    std::string order;
    for (const auto& [position, column] : key)
        order += (order.empty() ? "F." : ", F.") + column;
    return order.empty() ? "F.rowid" : order;
}

}  // namespace

std::string FirstIncomeText(IDBMechanism* db, const std::string& table, const std::string& column,
                            const std::string& operation) {
    return "(SELECT F." + column + " FROM " + table +
           " F WHERE F.KJYWRID = A.KJYWRID AND F.SDYF = A.SDYF AND F.NSRID = A.NSRID AND F.SDXM = A.SDXM "
           "ORDER BY " +
           KeyOrder(db, table, operation) + " LIMIT 1)";
}

}  // namespace kwo
