// Storing a whole-year download of five records per payee (two children, a rent, a supported parent and a
// degree course) handed in as one package: judging, the statement batch, the monthly amounts and the
// clean-up in one transaction; beside the rows it stored (heads, rows and amounts, every column as
// stored) inserted again directly into SQLCipher with prepared statements in the same run. Run by hand:
// deductexchange_bench [payees]

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/CategoryMgrImpl.h"
#include "deductions/exchange/bench/RawZip.h"
#include "deductions/testing/DeductBenchMonth.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/BenchSupport.h"
#include "transport/NetUtils.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;
using nlohmann::json;

// Milliseconds since 1970 in UTC for midnight of a date at UTC+8. For 2019-01-01 that is 17,897
// days * 86,400,000 - 28,800,000 = 1,546,272,000,000, or 16:00 UTC on the day before. Dates before
// 1970 come out negative, as the parent's birth date of 1950 does.
int64_t Ms(int y, int m, int d) {
    return (kwo::DaysFromCivil(y, m, d) - kwo::DaysFromCivil(1970, 1, 1)) * 86'400'000 - 8 * 3'600'000;
}

// The body goes in as dumped text, not as a nested object, so bmxxxx is JSON inside a JSON string
// and has to be parsed a second time by whoever reads it.
json Record(const std::string& id, const char* kind, const std::string& cjxh, json body) {
    return {{"zrrdah", "DA" + id},
            {"kclxdm", kind},
            {"cjxh", cjxh},
            {"cjlsh", "LS"},
            {"kcnd", "2019"},
            {"yxbz", "Y"},
            {"zxgxsj", "2019-02-01 10:00:00"},
            {"cjrlxDm", "01"},
            {"kcyxqq", "2019-01-01"},
            {"kcyxqz", "2019-12-31"},
            {"bmxxxx", body.dump()}};
}

// Takes the body by value and returns it with the spouse fields added. The name and number are the
// four-letter text "null", not a JSON null.
json Spouse(json b) {
    b.update({{"nsrpoxm", "null"}, {"nsrposfzjlxDm", "201"}, {"nsrposfzjhm", "null"}, {"sfypo", "N"}});
    return b;
}

// Five records of four kinds, since both children are 0201. The payee's id ends every cjxh, such
// as C1N7 and C2N7 for payee N7, which keeps the numbers distinct over the whole package.
std::vector<json> RecordsOf(const std::string& id) {
    std::vector<json> out;
    // The missing dates come in two forms here, a JSON null in yjbysj and an empty string in
    // zjsjysj, so the download meets both.
    for (int c = 1; c <= 2; ++c)
        out.push_back(Record(id, "0201", "C" + std::to_string(c) + id,
                             Spouse({{"xm", "小" + std::to_string(c)},
                                     {"sfzjlxDm", "201"},
                                     {"sfzjhm", "11010520120501" + std::to_string(c) + id},
                                     {"gjhdqszDm", "156"},
                                     {"csrq", Ms(2012, 5, 1)},
                                     {"jdxx", "实验小学"},
                                     {"jdgjhdqszDm", "156"},
                                     {"sjyjdDm", "20"},
                                     {"sjyrqq", Ms(2018, 9, 1)},
                                     {"yjbysj", nullptr},
                                     {"zjsjysj", ""},
                                     {"fpbl", "50"},
                                     {"ywzy", "child" + std::to_string(c)}})));
    out.push_back(Record(id, "0205", "R" + id,
                         Spouse({{"czflxDm", "0"},
                                 {"czrxm", "房东"},
                                 {"czrsfzjlxDm", "201"},
                                 {"czrsfzjhm", "110105197001010011"},
                                 {"zsh", ""},
                                 {"zfzlhtbh", "ZL"},
                                 {"fwszdDm", "110105"},
                                 {"jzdxxdz", "朝阳路"},
                                 {"zlrqq", Ms(2019, 1, 1)},
                                 {"zlrqz", Ms(2019, 12, 31)},
                                 {"gzcsxzqhDm", "110100"},
                                 {"fwzslxDm", "01"},
                                 {"ywzy", "rent"}})));
    // The spouse fields are written out here without sfypo, which is why this record does not go
    // through Spouse.
    out.push_back(Record(id, "0206", "E" + id,
                         {{"xm", "老人"},
                          {"sfzjlxDm", "201"},
                          {"sfzjhm", "110105195001010011"},
                          {"gjhdqszDm", "156"},
                          {"csrq", Ms(1950, 1, 1)},
                          {"ynsrgxDm", "1"},
                          {"nsrsf", "10"},
                          {"ftfsDm", "1"},
                          {"ftje", "2000"},
                          {"ywzy", "parent"},
                          {"nsrpoxm", "null"},
                          {"nsrposfzjlxDm", "201"},
                          {"nsrposfzjhm", "null"}}));
    // sfxljy is a JSON boolean, unlike the text codes around it, and this body carries no spouse
    // fields.
    out.push_back(Record(id, "0202", "X" + id,
                         {{"sfxljy", true},
                          {"ywzy", "degree"},
                          {"xljxjyjd", "20"},
                          {"rxsj", Ms(2018, 9, 1)},
                          {"yjbysj", Ms(2022, 7, 1)}}));
    return out;
}

void Exec(sqlite3* db, const std::string& sql) {
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
          [&] { return sql + sqlite3_errmsg(db); });
}

// A stored value in SQLite's own storage class.
using Cell = std::variant<std::monostate, int64_t, double, std::string>;

// The rows of a table as the download stored them, and the INSERT that writes them again.
struct StoredTable {
    // One question mark per column; the cells of each row stand in the same column order, so a
    // cell's index gives its parameter.
    std::string insert;
    std::vector<std::vector<Cell>> rows;
};

// Every row of the deduction tables that holds any, read back through the database layer (not timed),
// and the texts that create those tables with their indexes.
std::vector<StoredTable> ReadStored(std::vector<std::string>& schema) {
    Ref<kwo::IDBMechanism> db = kwo::GetDBMechanism();
    std::vector<std::string> tables;
    Ref<kwo::IDBQuery> q = db->NewQuery();
    // In LIKE an underscore matches any single character, so the pattern is slightly wider than it
    // reads. Sorting by name fixes the order of the tables.
    Check(q->OpenSQL(
              "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'KWO_ZXFJKC_%' ORDER BY "
              "name"),
          "tables");
    for (; !q->IsEof(); q->Next())
        tables.push_back(q->GetFields()->GetField(0)->AsString());
    std::vector<StoredTable> stored;
    for (const std::string& table : tables) {
        Ref<kwo::IDBQuery> info = db->NewQuery();
        Check(info->OpenSQL("PRAGMA table_info(" + table + ")"), "columns of " + table);
        std::vector<std::string> columns;
        for (; !info->IsEof(); info->Next())
            columns.push_back(info->GetFields()->FieldByName("name")->AsString());
        // Three lists grow together from the columns. For A and B, select becomes "typeof(A), A,
        // typeof(B), B", names "A, B" and marks "?, ?".
        std::string select, names, marks;
        for (const std::string& c : columns) {
            select += (select.empty() ? "" : ", ") + ("typeof(" + c + "), " + c);
            names += (names.empty() ? "" : ", ") + c;
            marks += marks.empty() ? "?" : ", ?";
        }
        StoredTable t{"INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", {}};
        Ref<kwo::IDBQuery> rows = db->NewQuery();
        // Reading by rowid replays the rows in key order; a table created WITHOUT ROWID would make
        // this query fail.
        Check(rows->OpenSQL("SELECT " + select + " FROM " + table + " ORDER BY rowid"), "rows of " + table);
        for (; !rows->IsEof(); rows->Next()) {
            Ref<kwo::IDBFields> f = rows->GetFields();
            std::vector<Cell>& row = t.rows.emplace_back();
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                // Column i of the table sits at result fields 2 * i (its storage class) and 2 * i
                // + 1 (its value). The class is kept per value because SQLite lets the rows of one
                // column differ in it.
                const std::string type = f->GetField(2 * i)->AsString();
                Ref<kwo::IDBValue> v = f->GetField(2 * i + 1);
                // Cell has no alternative for a blob, so one would otherwise fall through to the
                // last branch and be written back as NULL.
                Check(type != "blob", "a blob in " + table);
                if (type == "integer")
                    row.emplace_back(v->AsInt64());
                else if (type == "real")
                    row.emplace_back(v->AsFloat());
                else if (type == "text")
                    row.emplace_back(v->AsString());
                else
                    row.emplace_back();
            }
        }
        // An empty table is left out together with its CREATE text, so the direct file holds only
        // tables that receive rows.
        if (t.rows.empty())
            continue;
        Ref<kwo::IDBQuery> create = db->NewQuery();
        // "table" sorts after "index", so the descending order creates a table before its indexes,
        // which need it. Indexes that SQLite makes by itself have a NULL sql and come into being
        // with the table.
        Check(create->OpenSQL("SELECT sql FROM sqlite_master WHERE tbl_name = '" + table +
                              "' AND sql IS NOT NULL ORDER BY type DESC"),
              "schema of " + table);
        for (; !create->IsEof(); create->Next())
            schema.push_back(create->GetFields()->GetField(0)->AsString());
        stored.push_back(std::move(t));
    }
    return stored;
}

// The same rows inserted directly into SQLCipher with prepared statements, in one transaction, in a file
// of the run's own folder (runs side by side must not share it).
double Direct(const std::vector<StoredTable>& stored, const std::vector<std::string>& schema,
              const std::filesystem::path& folder) {
    const std::string file = (folder / "direct.db").string();
    std::remove(file.c_str());
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "open");
    // The key has to be set before anything else touches the database; 9 is its length in bytes.
    Check(sqlite3_key(db, "bench-key", 9) == SQLITE_OK, "key");
    // A negative cache_size counts KiB, so this is 64 MiB.
    Exec(db, "PRAGMA cache_size = -65536");  // the page cache the download's save takes
    for (const std::string& create : schema)
        Exec(db, create);
    // Prepared before the clock starts, one statement per table; inserts[t] belongs to stored[t],
    // so the two lists must keep the same order.
    std::vector<sqlite3_stmt*> inserts;
    for (const StoredTable& t : stored) {
        sqlite3_stmt* s = nullptr;
        Check(sqlite3_prepare_v2(db, t.insert.c_str(), -1, &s, nullptr) == SQLITE_OK,
              [&] { return t.insert + sqlite3_errmsg(db); });
        inserts.push_back(s);
    }
    // The tables and indexes already exist, so the measured time covers the inserts with their
    // index upkeep and the commit, but no schema work.
    const auto start = Clock::now();
    Exec(db, "BEGIN");
    for (size_t t = 0; t < stored.size(); ++t) {
        sqlite3_stmt* s = inserts[t];
        for (const std::vector<Cell>& row : stored[t].rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                // SQLite numbers parameters from 1, the row's cells from 0. Every parameter is
                // bound for every row, NULL included, because a reset keeps the old bindings and a
                // skipped one would repeat the previous row's value.
                const int at = static_cast<int>(i) + 1;
                if (const int64_t* n = std::get_if<int64_t>(&row[i]))
                    sqlite3_bind_int64(s, at, *n);
                else if (const double* d = std::get_if<double>(&row[i]))
                    sqlite3_bind_double(s, at, *d);
                else if (const std::string* text = std::get_if<std::string>(&row[i]))
                    sqlite3_bind_text(s, at, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_null(s, at);
            }
            Check(sqlite3_step(s) == SQLITE_DONE, "step");
            // A statement that has been stepped must be reset before it can take new bindings.
            sqlite3_reset(s);
        }
    }
    Exec(db, "COMMIT");
    const double seconds = Seconds(start);
    // Finalized before the close, because sqlite3_close refuses a connection that still has open
    // statements.
    for (sqlite3_stmt* s : inserts)
        sqlite3_finalize(s);
    sqlite3_close(db);
    std::remove(file.c_str());
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int payees = argc > 1 ? std::atoi(argv[1]) : 20000;
    // All six kinds get their managers, although the package carries records of only four.
    kwo_bench::DeductBenchMonth month(
        "deductexchange-bench",
        {kwo_bench::KindOf<kwo::IKWO_ZXFJKC_ZNJYManager, kwo::TKWO_ZXFJKC_ZNJYManager>(),
         kwo_bench::KindOf<kwo::IKWO_ZXFJKC_ZFDKZCManager, kwo::TKWO_ZXFJKC_ZFDKZCManager>(),
         kwo_bench::KindOf<kwo::IKWO_ZXFJKC_ZFZJZCManager, kwo::TKWO_ZXFJKC_ZFZJZCManager>(),
         kwo_bench::KindOf<kwo::IKWO_ZXFJKC_SYLRManager, kwo::TKWO_ZXFJKC_SYLRManager>(),
         kwo_bench::KindOf<kwo::IKWO_ZXFJKC_JXJYManager, kwo::TKWO_ZXFJKC_JXJYManager>(),
         kwo_bench::KindOf<kwo::IKWO_ZXFJKC_DBYLManager, kwo::TKWO_ZXFJKC_DBYLManager>()});

    // The payees, and the package: lists of 1000 records.
    json lists = json::array();
    json list = json::array();
    int total = 0;
    // Closes the current list into the package; an empty one is skipped, so the extra call after
    // the loop is harmless. The number counts from 1, bcjls is the size of this list, and zjls
    // stays 0 until the total is known.
    auto close = [&] {
        if (list.empty())
            return;
        lists.push_back({{"xh", lists.size() + 1},
                         {"fkmx",
                          {{"bcjls", list.size()},
                           {"zjls", 0},
                           {"compressZxfjkcMxListBase64",
                            kwo::EncodeBase64(kwo_bench::RawZip("list.json", list.dump()))}}}});
        list = json::array();
    };
    for (int i = 0; i < payees; ++i) {
        const std::string id = "N" + std::to_string(i);
        // The file number "DA" + id is the one Record writes into zrrdah, which ties the records
        // to this payee.
        month.AddPayee(i, "1101051980010100" + id, "DA" + id);
        for (json& r : RecordsOf(id)) {
            list.push_back(std::move(r));
            ++total;
            // Lists may end in the middle of a run of payees. 300 payees give 1,500 records, one
            // list of 1,000 here and one of 500 from the call after the loop.
            if (list.size() == 1000)
                close();
        }
    }
    close();
    // The total is known only now and is written into the first list alone; the others keep 0.
    lists[0]["fkmx"]["zjls"] = total;
    const std::string content = *kwo::Utf8ToGbk(lists.dump());
    // Frees the JSON tree before the measurement, leaving only the GBK text handed to the service.
    lists = json();

    Ref<kwo::TKWO_ZXFJKC_CategoryManager> service(new kwo::TKWO_ZXFJKC_CategoryManager);
    kwo_bench::PeakSince oursPeak;
    auto start = Clock::now();
    Check(service->AnalyticZXFJKXInfoFromFKNR(content, nullptr) == 0,
          [&] { return service->GetErrorInfo()->GetErrorMsg(); });
    const double ours = Seconds(start);
    const long peak = oursPeak.KiB();  // before the rows are copied for the direct inserts
    // The time counts only if no record was turned away, so the number stored must equal the
    // number packed.
    Check(service->StoredRecords() == total, "every record stored");
    Ref<kwo::IDBQuery> amounts = kwo::GetDBMechanism()->NewQuery();
    // The two children share one kind, so five records leave four payee and kind pairs: 20,000
    // payees must give 80,000.
    Check(amounts->OpenSQL("SELECT count(DISTINCT NSRID || KCLX) FROM KWO_ZXFJKC_KCJEB") &&
              amounts->GetFields()->GetField(0)->AsInteger() == payees * 4,
          "the amounts of every payee and kind");

    // This peak also covers reading the stored rows into memory, whereas the time returned by
    // Direct covers the inserts alone.
    kwo_bench::PeakSince rawPeak;
    std::vector<std::string> schema;
    const std::vector<StoredTable> stored = ReadStored(schema);
    const double raw = Direct(stored, schema, month.dir);
    const long rawKiB = rawPeak.KiB();

    kwo_bench::Report("unit download of deductions (" + std::to_string(total) + " records of " +
                          std::to_string(payees) + " payees, stored with amounts)",
                      ours, raw, peak, rawKiB);
    std::printf("peak memory: %.1f MiB (the direct inserts %.1f MiB)\n", static_cast<double>(peak) / 1024,
                static_cast<double>(rawKiB) / 1024);
    service = nullptr;
    return 0;
}
