/*
 * Collects payee ids into two sets by running one query shape over two lists of tables, first
 * income, then results. Each table is looked up in the SQLite catalogue before it is queried, and
 * an absent one is passed over. The first query that fails ends the whole read and hands its error
 * text up.
 */
#include "payees/manager/NsrMonthActivity.h"

namespace kwo {

namespace {

// The withholding tables with a row per payee: the income rows of each kind and their results.
constexpr const char* kIncomeTables[] = {"KWO_YKYJ_GZXJB",   "KWO_YKYJ_FGZXJB",      "KWO_YKYJ_QNJMXB",
                                         "KWO_YKYJ_NJLQMXB", "KWO_YKYJ_GRGQJLSRMXB", "KWO_YKYJ_JCLDHTYCXBCB",
                                         "KWO_YKYJ_TQTXMXB"};
constexpr const char* kResultTables[] = {
    "KWO_YKYJ_GZXJJSB", "KWO_YKYJ_FGZXJJSB",       "KWO_YKYJ_FGZXJLJJSB", "KWO_YKYJ_QNJMXJSB",
    "KWO_YKYJ_NJLQJSB", "KWO_YKYJ_JCLDHTYCXBCJSB", "KWO_YKYJ_TQTXJSB",    "KWO_YKYJ_GRGQJLSRJSB"};

// The return value tells whether the query ran; the answer itself is in exists.
bool Exists(IDBMechanism* db, const char* table, bool& exists, std::string& error) {
    Ref<IDBQuery> q = db->NewQuery();
    q->SetSQL("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :NAME");
    q->GetParams()->ParamByName("NAME")->SetAsString(table);
    if (!q->Open()) {
        error = q->GetLastErrorText();
        return false;
    }
    exists = !q->IsEof();
    return true;
}

bool Collect(IDBMechanism* db, const std::string& sql, int kjywrid, const std::string& month,
             std::set<std::string>& ids, std::string& error) {
    Ref<IDBQuery> q = db->NewQuery();
    q->SetSQL(sql);
    Ref<IDBParamList> params = q->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params->ParamByName("SDYF")->SetAsString(month);
    if (!q->Open()) {
        error = q->GetLastErrorText();
        return false;
    }
    Ref<IDBValue> nsrid = q->GetFields()->GetField(0);
    // DISTINCT works within one table; the set merges a payee found in several. The field is
    // fetched once and read anew after each Next.
    for (; !q->IsEof(); q->Next())
        ids.insert(nsrid->AsString());
    return true;
}

}  // namespace

bool NsrMonthActivity::Read(IDBMechanism* db, int kjywrid, const std::string& month,
                            NsrMonthActivity& activity, std::string& error) {
    // Cleared first, so nothing of an earlier month remains. After a failure the sets may be
    // partly filled and are not to be used.
    activity = {};
    auto gather = [&](const auto& tables, const char* condition, std::set<std::string>& ids) {
        for (const char* table : tables) {
            bool exists = false;
            if (!Exists(db, table, exists, error))
                return false;
            // A table name cannot be a bound parameter, so it is joined in from the constant lists
            // above; agent and month are bound.
            if (exists && !Collect(db,
                                   std::string("SELECT DISTINCT NSRID FROM ") + table +
                                       " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF" + condition,
                                   kjywrid, month, ids, error))
                return false;
        }
        return true;
    };
    // Results are not read if the income tables fail. A negative YBTSE counts as tax, while NULL
    // does not satisfy <> 0.
    return gather(kIncomeTables, "", activity.withIncome) &&
           gather(kResultTables, " AND YBTSE <> 0", activity.withTax);
}

}  // namespace kwo
