#pragma once
// The statements an item manager runs for one month of one kind, run directly on a plain SQLCipher
// connection for the benchmarks to set beside the manager: the kind's columns bound per row, the
// month's keys read before each save, the totals summed after it, every column read back, the month
// deleted in blocks. Same schema, same pragmas, one transaction each. And the manager's own round of
// the same work, with the two sides' rounds compared.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "declaring/rows/RowStatements.h"
#include "outside/tessera/DBMechanism.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

struct DirectTimes {
    double save = 0, update = 0, load = 0, erase = 0;
};

// The SQL of one kind's month: the keys read before a save, every row read back, the totals, and the
// condition of a block deletion after "ROWID>lower and ROWID<=upper".
struct DirectMonth {
    const kwo::KindTable* table;
    std::string item;  // the SDXM of the rows written
    std::string keysSQL, loadSQL, totalsSQL, deleteCondition;
};

// Binds row `i` of `columns` to the statement `stmt` by the columns' formats: integers, texts and amounts
// as `values` gives them for a column's name (`values.Integer(name)`, `values.Text(name, i)`,
// `values.BindAmount(stmt, parameter, name, i)`), the start and end dates of June 2024.
template <class Values>
void BindRow(sqlite3_stmt* stmt, const std::vector<kwo::TableColumn>& columns, int i, const Values& values) {
    for (size_t c = 0; c < columns.size(); ++c) {
        const int p = static_cast<int>(c) + 1;
        const std::string& name = columns[c].name;
        switch (columns[c].format) {
            case kwo::ColumnFormat::Integer:
                sqlite3_bind_int(stmt, p, values.Integer(name));
                break;
            case kwo::ColumnFormat::Text: {
                const std::string v = values.Text(name, i);
                sqlite3_bind_text(stmt, p, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                break;
            }
            case kwo::ColumnFormat::Date:
                sqlite3_bind_text(stmt, p, name == "QSRQ" ? "2024-06-01" : "2024-06-30", 10, SQLITE_STATIC);
                break;
            case kwo::ColumnFormat::Decimal:
            case kwo::ColumnFormat::Amount:
                values.BindAmount(stmt, p, name, i);
                break;
        }
    }
}

// The statement `sql` prepared once on `db` and run for `rows` rows bound by BindRow; `what` names a
// failed step.
template <class Values>
void WriteRows(sqlite3* db, const std::string& sql, const std::vector<kwo::TableColumn>& columns, int rows,
               const Values& values, const char* what) {
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK, "prepare");
    for (int i = 0; i < rows; ++i) {
        BindRow(stmt, columns, i, values);
        Check(sqlite3_step(stmt) == SQLITE_DONE, what);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

// A kind's rows as the managers' benchmarks make them: agent 7, payee "NSR" and row id "W" numbered from
// 1,000,000, the kind's item, an income of 1000.00 and nothing else.
struct KindRowValues {
    std::string item;

    static int Integer(const std::string& name) { return name == "KJYWRID" ? 7 : 0; }
    std::string Text(const std::string& name, int i) const {
        return name == "NSRID"  ? kwo_bench::PayeeId(i)
               : name == "SDXM" ? item
               : name == "WYID" ? "W" + std::to_string(1'000'000 + i)
               : name == "BZ"   ? ""
                                : "202406";
    }
    static void BindAmount(sqlite3_stmt* stmt, int p, const std::string& name, int) {
        sqlite3_bind_text(stmt, p, name == "SRE" ? "1000.00" : "0.00", -1, SQLITE_STATIC);
    }
};

// A plain SQLCipher connection to a new file as the database layer opens its own: the benchmarks' key
// and the layer's pragmas, then the `schema` statements.
class DirectConnection {
  public:
    DirectConnection(const std::string& file, const std::string& schema) {
        Check(sqlite3_open(file.c_str(), &db_) == SQLITE_OK, "open");
        Check(sqlite3_key(db_, "bench-key", 9) == SQLITE_OK, "key");
        Exec(kwo::tessera::kConnectionPragmas);
        Exec(schema);
    }
    ~DirectConnection() { sqlite3_close(db_); }
    DirectConnection(const DirectConnection&) = delete;
    DirectConnection& operator=(const DirectConnection&) = delete;

  protected:
    void Exec(const std::string& sql) {
        Check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
              sql + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
};

class DirectRows : public DirectConnection {
  public:
    DirectRows(const std::string& file, const std::string& createTable, DirectMonth month)
        : DirectConnection(file, createTable), month_(std::move(month)) {}

    DirectTimes Run(int rows, int block) {
        const kwo::KindTable& table = *month_.table;
        DirectTimes t;
        auto start = Clock::now();
        Write(kwo::InsertSQL(table), table.columns, rows);
        t.save = Seconds(start);
        start = Clock::now();
        std::vector<kwo::TableColumn> updateOrder;
        for (const std::string& name : table.updateColumns)
            updateOrder.push_back(*table.Find(name));
        for (const std::string& name : table.updateKey)
            updateOrder.push_back(*table.Find(name));
        Write(kwo::UpdateSQL(table), updateOrder, rows);
        t.update = Seconds(start);
        start = Clock::now();
        Check(Count(month_.loadSQL) == rows, "read all rows");
        t.load = Seconds(start);
        start = Clock::now();
        Exec("BEGIN");
        for (int64_t lower = 0; lower < rows; lower += block)
            Exec("DELETE FROM " + table.table + " WHERE KJYWRID=7 and ROWID>" + std::to_string(lower) +
                 " and ROWID<=" + std::to_string(lower + block) + month_.deleteCondition);
        Count(month_.totalsSQL);
        Exec("COMMIT");
        t.erase = Seconds(start);
        return t;
    }

  private:
    void Write(const std::string& sql, const std::vector<kwo::TableColumn>& columns, int rows) {
        Exec("BEGIN");
        Count(month_.keysSQL);
        WriteRows(db_, sql, columns, rows, KindRowValues{month_.item}, "write");
        Count(month_.totalsSQL);
        Exec("COMMIT");
    }

    // Steps through a query, reading every column; the number of rows.
    int Count(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK,
              sql + sqlite3_errmsg(db_));
        std::vector<std::vector<std::string>> read;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            read.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return static_cast<int>(read.size());
    }

    DirectMonth month_;
};

// "[rows] [--rounds N]": 100,000 rows and 3 rounds unless given.
inline void RowsAndRounds(int argc, char** argv, int& rows, int& rounds) {
    rows = argc > 1 ? std::atoi(argv[1]) : 100'000;
    rounds = 3;
    for (int a = 2; a < argc; ++a)
        if (std::string(argv[a]) == "--rounds" && a + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++a]));
}

// The CREATE statements of a table and its indexes as the shipped schema made them.
inline std::string TableSchema(kwo::IDBMechanism* db, const std::string& table) {
    kwo::Ref<kwo::IDBQuery> q = db->NewQuery();
    Check(q->OpenSQL("SELECT sql FROM sqlite_master WHERE tbl_name='" + table +
                     "' AND sql IS NOT NULL ORDER BY type DESC") &&
              !q->IsEof(),
          "schema");
    std::string schema;
    for (; !q->IsEof(); q->Next())
        schema += q->GetFields()->GetField(0)->AsString() + ";";
    return schema;
}

// The manager's round and the direct one take turns for `rounds` rounds; each phase is reported with
// its best round, and the sum under `reportName`.
inline void CompareRounds(const char* rowsName, const char* reportName, int rows, int rounds, int block,
                          const std::function<DirectTimes()>& managedRound, DirectRows& direct) {
    constexpr double kNone = 1e300;
    DirectTimes managed{kNone, kNone, kNone, kNone}, plain{kNone, kNone, kNone, kNone};
    auto keepBest = [](DirectTimes& best, const DirectTimes& t) {
        best.save = std::min(best.save, t.save);
        best.update = std::min(best.update, t.update);
        best.load = std::min(best.load, t.load);
        best.erase = std::min(best.erase, t.erase);
    };
    for (int r = 0; r < rounds; ++r) {
        const DirectTimes a = managedRound(), b = direct.Run(rows, std::max(1, block));
        std::printf(
            "round %d (save, update, reload, clear): manager %.3f %.3f %.3f %.3f s, SQLCipher %.3f %.3f "
            "%.3f %.3f s\n",
            r + 1, a.save, a.update, a.load, a.erase, b.save, b.update, b.load, b.erase);
        keepBest(managed, a);
        keepBest(plain, b);
    }
    std::printf("%d %s rows of one month, best of %d rounds\n", rows, rowsName, rounds);
    std::printf("%-28s %11s  %11s  %6s\n", "", "manager", "SQLCipher", "ratio");
    auto line = [](const char* what, double a, double b) {
        std::printf("%-28s %9.3f s  %9.3f s  %6.2f\n", what, a, b, b > 0 ? a / b : 0.0);
    };
    line("save (INSERT)", managed.save, plain.save);
    line("save again (UPDATE)", managed.update, plain.update);
    line("reload the month", managed.load, plain.load);
    line("clear the month in blocks", managed.erase, plain.erase);
    Report(reportName, managed.save + managed.update + managed.load + managed.erase,
           plain.save + plain.update + plain.load + plain.erase);
}

// The manager's side of a round: `rows` rows of the kind (made by `m.NewTaxItem(row, kind...)`, each
// with its payee numbered from 1,000,000 and the income `income(i)`) saved, saved again when `saveAgain`
// (every row an update), reloaded, and the month cleared.
template <class Item, class Manager, class Income, class... Kind>
DirectTimes ManagedRound(Manager& m, int rows, bool saveAgain, Income income, const Kind&... kind) {
    auto list = m.NewTaxItems();
    for (int i = 0; i < rows; ++i) {
        kwo::Ref<Item> row;
        Check(m.NewTaxItem(row, kind...) == 0, "new row");
        row->SetNSRID(kwo_bench::PayeeId(i));
        row->SetSRE(income(i));
        list->AddTaxItem(row.get());
    }
    using Items = std::remove_pointer_t<decltype(list.get())>;
    DirectTimes t;
    auto timed = [&](double& into, const char* type, Items* items) {
        std::string params = type;  // some managers take their parameters to change them
        const auto start = Clock::now();
        Check(m.SaveObjects(items, params, nullptr) == 0, m.GetErrorInfo()->GetErrorMsg());
        into = Seconds(start);
    };
    timed(t.save, "SAVETYPE=INSERT;", list.get());
    if (saveAgain)
        timed(t.update, "SAVETYPE=INSERT;", list.get());
    auto loaded = m.NewTaxItems();
    const auto start = Clock::now();
    Check(m.LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false) == 0,
          m.GetErrorInfo()->GetErrorMsg());
    t.load = Seconds(start);
    Check(loaded->GetCount() == rows, "reloaded all rows");
    timed(t.erase, "SAVETYPE=DELFFYF;", nullptr);
    return t;
}

}  // namespace kwo_bench
