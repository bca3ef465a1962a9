// Saving 100,000 incidental-income rows of one month through the non-resident manager, saving them
// again (every row an update), reloading and clearing the month, beside the same statements run
// directly on SQLCipher (same schema, same pragmas, one transaction each) in the same run. The two
// sides take turns for N rounds (default 3); each phase reports its best round.
// Run by hand: fjm_managers_bench [rows] [--rounds N]. It needs the staged corehub and resources.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/declaration/FJMDeclareRegistration.h"
#include "nonresident/declaration/FJMSBCBManager.h"
#include "nonresident/managers/KindManagers.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"
#include "withholding/managers/RowStatements.h"
#include "withholding/testing/BenchSupport.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

struct Times {
    double save = 0, update = 0, load = 0, erase = 0;
};

const kwo::KindTable& Table() {
    return kwo::FJMKindTable(kwo::TFJMKind::ORSD, "1001");
}

// The manager's statements on a plain SQLCipher connection: the kind's columns bound per row, the month's
// keys read before each save, the totals summed after it, every column read back, the month deleted in
// blocks of the configured size. (The declaration's re-total over both income tables after each save
// is the manager's alone.)
class Direct {
  public:
    Direct(const std::string& file, const std::string& createTable) {
        Check(sqlite3_open(file.c_str(), &db_) == SQLITE_OK, "open");
        Check(sqlite3_key(db_, "bench-key", 9) == SQLITE_OK, "key");
        Exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;");
        Exec(createTable);
    }
    ~Direct() { sqlite3_close(db_); }
    Direct(const Direct&) = delete;
    Direct& operator=(const Direct&) = delete;

    Times Run(int rows, int block) {
        Times t;
        auto start = Clock::now();
        Write(kwo::InsertSQL(Table()), Table().columns, rows);
        t.save = Seconds(start);
        start = Clock::now();
        std::vector<kwo::TableColumn> updateOrder;
        for (const std::string& name : Table().updateColumns)
            updateOrder.push_back(*Table().Find(name));
        for (const std::string& name : Table().updateKey)
            updateOrder.push_back(*Table().Find(name));
        Write(kwo::UpdateSQL(Table()), updateOrder, rows);
        t.update = Seconds(start);
        start = Clock::now();
        Check(Count("SELECT t.* FROM KWO_FJM_FLDSDB t WHERE t.KJYWRID=7 AND t.SDYF>='202406' AND "
                    "t.SDYF<='202406' AND t.SDXM IN ('1001','1002') order by t.rowid asc") == rows,
              "read all rows");
        t.load = Seconds(start);
        start = Clock::now();
        Exec("BEGIN");
        for (int64_t lower = 0; lower < rows; lower += block)
            Exec("DELETE FROM KWO_FJM_FLDSDB WHERE KJYWRID=7 and ROWID>" + std::to_string(lower) +
                 " and ROWID<=" + std::to_string(lower + block) +
                 " and SDYF='202406' AND SDXM IN ('1001','1002')");
        Totals();
        Exec("COMMIT");
        t.erase = Seconds(start);
        return t;
    }

  private:
    void Write(const std::string& sql, const std::vector<kwo::TableColumn>& columns, int rows) {
        Exec("BEGIN");
        Count(
            "SELECT KJYWRID, NSRID, SDYF, SDXM, WYID FROM KWO_FJM_FLDSDB WHERE KJYWRID=7 AND SDYF='202406'");
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK, "prepare");
        for (int i = 0; i < rows; ++i) {
            for (size_t c = 0; c < columns.size(); ++c) {
                const int p = static_cast<int>(c) + 1;
                const std::string& name = columns[c].name;
                switch (columns[c].format) {
                    case kwo::ColumnFormat::Integer:
                        sqlite3_bind_int(stmt, p, name == "KJYWRID" ? 7 : 0);
                        break;
                    case kwo::ColumnFormat::Text: {
                        const std::string v = name == "NSRID"  ? "NSR" + std::to_string(1'000'000 + i)
                                              : name == "SDXM" ? "1001"
                                              : name == "WYID" ? "W" + std::to_string(1'000'000 + i)
                                              : name == "BZ"   ? ""
                                                               : "202406";
                        sqlite3_bind_text(stmt, p, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                        break;
                    }
                    case kwo::ColumnFormat::Date:
                        sqlite3_bind_text(stmt, p, name == "QSRQ" ? "2024-06-01" : "2024-06-30", 10,
                                          SQLITE_STATIC);
                        break;
                    case kwo::ColumnFormat::Decimal:
                    case kwo::ColumnFormat::Amount:
                        sqlite3_bind_text(stmt, p, name == "SRE" ? "1000.00" : "0.00", -1, SQLITE_STATIC);
                        break;
                }
            }
            Check(sqlite3_step(stmt) == SQLITE_DONE, "write");
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        Totals();
        Exec("COMMIT");
    }

    void Totals() {
        Count(
            "select sum(CAST(round(SRE*100) AS INTEGER)), sum(CAST(round(YINGKJSE*100) AS INTEGER)), "
            "sum(CAST(round(YKJSE*100) AS INTEGER)), sum(CAST(round(MSSD*100) AS INTEGER)), "
            "sum(CAST(round(YNSE*100) AS INTEGER)), sum(CAST(round(YBTSE*100) AS INTEGER)), count(*), "
            "count(distinct NSRID) from KWO_FJM_FLDSDB WHERE KJYWRID=7 and SDYF='202406' AND SDXM IN "
            "('1001','1002')");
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

    void Exec(const std::string& sql) {
        Check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
              sql + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100'000;
    int rounds = 3;
    for (int a = 2; a < argc; ++a)
        if (std::string(argv[a]) == "--rounds" && a + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++a]));
    const fs::path dir = kwo_test::NewTestFolder("fjm-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench", kwo_test::LinkResources(dir, ""));
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::IGlobalVars* hub = nullptr;
    Ref<kwo::IDBMechanism> db;
    const std::string started = kwo_test::StartHub(7, "202406", "KWO_FJM_FLDSDB", hub, db);
    Check(started.empty(), started);
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string payees = kwo_test::StartPayees(db.get(), 7, nsr);
    Check(payees.empty(), payees);
    // The declaration's classes as nonrescore registers them: every save refreshes the month's summary
    // record and the declaration's totals.
    kwo::RegisterFJMDeclareClasses();
    for (const kwo::Guid* iid : {&kwo::IFJMDeclareManager::IID, &kwo::IKWO_FJM_SBCBManager::IID}) {
        const std::string key = iid->ToString();
        Check(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)), "declaration classes");
    }

    Ref<kwo::TKWO_FJM_TaxItemManagerORSD> m(new kwo::TKWO_FJM_TaxItemManagerORSD);
    m->SetTaxNsrManager(nsr.get());
    Check(m->Init() == 0, m->GetErrorInfo()->GetErrorMsg());
    auto managedRound = [&] {
        Ref<kwo::IKWO_FJM_TaxItems> list = m->NewTaxItems();
        for (int i = 0; i < rows; ++i) {
            Ref<kwo::IKWO_FJM_TaxItem> row;
            Check(m->NewTaxItem(row, "1001") == 0, "new row");
            row->SetNSRID("NSR" + std::to_string(1'000'000 + i));
            row->SetSRE(kwo::Amount::FromYuan(1000));
            list->AddTaxItem(row.get());
        }
        Times t;
        std::string params = "SAVETYPE=INSERT;";
        auto start = Clock::now();
        Check(m->SaveObjects(list.get(), params, nullptr) == 0, m->GetErrorInfo()->GetErrorMsg());
        t.save = Seconds(start);
        start = Clock::now();
        Check(m->SaveObjects(list.get(), params, nullptr) == 0, m->GetErrorInfo()->GetErrorMsg());
        t.update = Seconds(start);
        Ref<kwo::IKWO_FJM_TaxItems> loaded = m->NewTaxItems();
        start = Clock::now();
        Check(m->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false) == 0,
              m->GetErrorInfo()->GetErrorMsg());
        t.load = Seconds(start);
        Check(loaded->GetCount() == rows, "reloaded all rows");
        params = "SAVETYPE=DELFFYF;";
        start = Clock::now();
        Check(m->SaveObjects(nullptr, params, nullptr) == 0, m->GetErrorInfo()->GetErrorMsg());
        t.erase = Seconds(start);
        return t;
    };
    // The table with its indexes, as the shipped schema makes them.
    Ref<kwo::IDBQuery> q = db->NewQuery();
    Check(q->OpenSQL("SELECT sql FROM sqlite_master WHERE tbl_name='KWO_FJM_FLDSDB' AND sql IS NOT NULL "
                     "ORDER BY type DESC") &&
              !q->IsEof(),
          "schema");
    std::string schema;
    for (; !q->IsEof(); q->Next())
        schema += q->GetFields()->GetField(0)->AsString() + ";";
    Direct direct((dir / "direct.db").string(), schema);
    q = nullptr;

    constexpr double kNone = 1e300;
    Times managed{kNone, kNone, kNone, kNone}, plain{kNone, kNone, kNone, kNone};
    auto keepBest = [](Times& best, const Times& t) {
        best.save = std::min(best.save, t.save);
        best.update = std::min(best.update, t.update);
        best.load = std::min(best.load, t.load);
        best.erase = std::min(best.erase, t.erase);
    };
    const int block = kwo::GetSysConfig()->GetBlockSize();
    for (int r = 0; r < rounds; ++r) {
        const Times a = managedRound(), b = direct.Run(rows, std::max(1, block));
        std::printf(
            "round %d (save, update, reload, clear): manager %.3f %.3f %.3f %.3f s, SQLCipher %.3f %.3f "
            "%.3f %.3f s\n",
            r + 1, a.save, a.update, a.load, a.erase, b.save, b.update, b.load, b.erase);
        keepBest(managed, a);
        keepBest(plain, b);
    }
    std::printf("%d incidental-income rows of one month, best of %d rounds\n", rows, rounds);
    std::printf("%-28s %11s  %11s  %6s\n", "", "manager", "SQLCipher", "ratio");
    auto line = [](const char* what, double a, double b) {
        std::printf("%-28s %9.3f s  %9.3f s  %6.2f\n", what, a, b, b > 0 ? a / b : 0.0);
    };
    line("save (INSERT)", managed.save, plain.save);
    line("save again (UPDATE)", managed.update, plain.update);
    line("reload the month", managed.load, plain.load);
    line("clear the month in blocks", managed.erase, plain.erase);
    kwo_bench::Report("non-resident item managers (save, update, reload, clear)",
                      managed.save + managed.update + managed.load + managed.erase,
                      plain.save + plain.update + plain.load + plain.erase);

    m = nullptr;
    nsr = nullptr;
    kwo::ReleaseFJMManagers();
    db = nullptr;
    UnServiceFactory();
    kwo::UnregisterFJMDeclareClasses();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}
