#include "framework/module/StoredSpan.h"

#include <algorithm>

namespace kwo {

namespace {

// Enough for a half to be told from a quarter or three quarters, few enough to cost only as many
// steps down the table's tree.
constexpr int64_t kProbes = 64;

}  // namespace

std::optional<StoredSpan> ProbeStoredSpan(IDBMechanism* db, std::string_view table, std::string_view alias,
                                          std::string_view where, StoredSpanFailure& failure,
                                          std::string_view bounds) {
    Ref<IDBQuery> query = db->NewQuery();
    auto failed = [&](const std::string& sql) {
        failure = {sql, query->GetLastErrorText()};
        return std::nullopt;
    };
    // The lowest and the highest number. Of the whole table: each its own step down the table's tree (a
    // min and a max in one statement would read every entry of an index, a year of rows at December).
    // Of the rows the bounds select: one pass along their index's range.
    const std::string a(alias);
    const std::string t(table);
    const std::string ends =
        bounds.empty() ? "SELECT (SELECT min(rowid) FROM " + t + "), (SELECT max(rowid) FROM " + t + ")"
                       : "SELECT min(" + a + ".rowid), max(" + a + ".rowid) FROM " + t + " " + a + " WHERE " +
                             std::string(bounds);
    if (!query->OpenSQL(ends))
        return failed(ends);
    StoredSpan span;
    if (query->GetFields()->GetField(0)->IsNull())
        return span;
    span.first = query->GetFields()->GetField(0)->AsInt64();
    span.length = query->GetFields()->GetField(1)->AsInt64() - span.first + 1;
    query->Close();

    // Numbers at even steps, each in the middle of its step; every number of a short table.
    const int64_t probes = std::min(span.length, kProbes);
    std::string numbers;
    for (int64_t k = 0; k < probes; ++k)
        numbers += (k ? "," : "") + std::to_string(span.first + (2 * k + 1) * span.length / (2 * probes));
    const std::string hits = "SELECT count(*) FROM " + std::string(table) + " " + a + " WHERE " + a +
                             ".rowid IN (" + numbers + ") AND (" + std::string(where) + ")";
    if (!query->OpenSQL(hits))
        return failed(hits);
    span.mostly = query->GetFields()->GetField(0)->AsInt64() * 2 >= probes;
    return span;
}

}  // namespace kwo
