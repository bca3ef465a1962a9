// Saving, reloading and deleting 100,000 wage rows of one month through the wage manager, beside the
// same statements run directly on SQLCipher (same schema, same pragmas, one transaction each) in the
// same run. Run by hand: ykyj_managers_bench [rows] [--cached]
//
// With --cached the two lookups that outside components make per call are answered without them: the
// row-id key comes from its environment variable (the same value as its default) instead of the
// settings file, and the wage rows take the standard deduction from a fixed table instead of asking the
// dictionary (which reads the income month from the settings database). The difference between the
// two runs is the cost of those per-call lookups.
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/RowStatements.h"
#include "withholding/managers/WageManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using kwo::Ref;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what.c_str());
        std::exit(1);
    }
}

struct Times {
    double save = 0, load = 0, erase = 0;
};

// The same work on a plain SQLCipher connection: the wage table's 43 columns bound per row, every column
// read back, the month deleted in blocks of 2000 row ids.
Times Direct(const std::string& file, const std::string& createTable, int rows) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "open");
    Check(sqlite3_key(db, "bench-key", 9) == SQLITE_OK, "key");
    auto exec = [&](const std::string& sql) {
        Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
              sql + sqlite3_errmsg(db));
    };
    exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;");
    exec(createTable);
    const std::string insert = kwo::InsertSQL(kwo::WageTable());
    Times t;

    auto start = Clock::now();
    exec("BEGIN");
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) == SQLITE_OK, "prepare");
    const auto& columns = kwo::WageTable().columns;
    for (int i = 0; i < rows; ++i) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const int p = static_cast<int>(c) + 1;
            const std::string& name = columns[c].name;
            switch (columns[c].format) {
                case kwo::ColumnFormat::Integer:
                    sqlite3_bind_int(stmt, p, name == "KJYWRID" ? 7 : name == "GXBZ" ? 1 : 0);
                    break;
                case kwo::ColumnFormat::Text: {
                    const std::string v = name == "NSRID"  ? "NSR" + std::to_string(1'000'000 + i)
                                          : name == "SDXM" ? "0101"
                                          : name == "WYID" ? "W" + std::to_string(i)
                                          : name == "BZ"   ? ""
                                                           : "202406";
                    sqlite3_bind_text(stmt, p, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                    break;
                }
                case kwo::ColumnFormat::Date:
                    sqlite3_bind_text(stmt, p, name == "QSRQ" ? "2024-06-01" : "2024-06-30", 10,
                                      SQLITE_STATIC);
                    break;
                case kwo::ColumnFormat::Amount:
                    sqlite3_bind_double(stmt, p, name == "SRE" ? 8000.0 + i % 1000 : 0.0);
                    break;
            }
        }
        Check(sqlite3_step(stmt) == SQLITE_DONE, "insert");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec("COMMIT");
    t.save = Seconds(start);

    start = Clock::now();
    Check(sqlite3_prepare_v2(db,
                             "SELECT t.* FROM KWO_YKYJ_GZXJB t WHERE t.KJYWRID=7 AND t.SDYF>='202406' AND "
                             "t.SDYF<='202406' AND SDXM='0101' order by t.rowid asc",
                             -1, &stmt, nullptr) == SQLITE_OK,
          "select");
    struct Row {
        std::vector<std::string> texts;
        std::vector<double> numbers;
    };
    std::vector<Row> read;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row r;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                r.texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            else
                r.numbers.push_back(sqlite3_column_double(stmt, c));
        }
        read.push_back(std::move(r));
    }
    sqlite3_finalize(stmt);
    Check(static_cast<int>(read.size()) == rows, "read all rows");
    t.load = Seconds(start);

    start = Clock::now();
    exec("BEGIN");
    for (int64_t lower = 0; lower < rows; lower += 2000)
        exec("DELETE FROM KWO_YKYJ_GZXJB WHERE KJYWRID=7 and ROWID>" + std::to_string(lower) +
             " and ROWID<=" + std::to_string(lower + 2000) + " and SDYF='202406' AND SDXM='0101'");
    exec("COMMIT");
    t.erase = Seconds(start);
    sqlite3_close(db);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const bool cached = argc > 2 && std::string(argv[2]) == "--cached";
    Ref<kwo::TItemDictsTable> table;
    if (cached) {
        setenv("KWO_ROWID_KEY", "qobrenk4820", 1);
        table = Ref<kwo::TItemDictsTable>(new kwo::TItemDictsTable);
        kwo::SetItemDicts(table.get());
    }
    char pattern[] = "/tmp/ykyj-bench-XXXXXX";
    Check(mkdtemp(pattern) != nullptr, "temp folder");
    const fs::path dir = pattern;
    setenv("KWO_DATA_DIR", (dir / "data").c_str(), 1);
    setenv("KWO_RESOURCE_DIR", KWO_STAGE_DIR "/resources", 1);
    setenv("KWO_CRYPT_KEY", "bench-crypt-key", 1);
    setenv("KWO_DBCONFIG_KEY", "bench-db-key", 1);
    Check(InitServiceFactory("KWOKHD"), "service library");
    // The declaration subsystem as prepaycore registers it (every save refreshes the sub-table row).
    kwo::RegisterDeclareClasses();
    Check(RavelinRegisterServiceClass(kwo::IKWO_YKYJ_SBCBManager::IID.ToString().c_str(),
                                      kwo::CreatorOf<kwo::TKWO_YKYJ_SBCBManager>()),
          "sub-table manager");
    Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
    kwo::IGlobalVars* hub = kwo::GetGlobalVars();
    Ref<kwo::IDBMechanism> db = hub->GetDBMechanism();
    Check(static_cast<bool>(db), "database");
    if (!db->TableExists("KWO_YKYJ_GZXJB")) {
        Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        Check(lift->Execute(KWO_STAGE_DIR "/resources/Configs/DBUpgrade.xml", db.get(), nullptr) == 0,
              "schema");
    }
    Ref<kwo::IKjywrInfo> agent = hub->NewKjywrInfo();
    agent->SetKJYWRID(7);
    Check(hub->SetKjywrInfo(agent.get()), "agent");
    Check(hub->GetSystemBusinessInfo()->SwitchSDYF("202406", 0, nullptr), "month");
    Ref<kwo::TTaxNsrManager> nsr(new kwo::TTaxNsrManager);
    nsr->SetContext(db.get(), 7);
    std::string params;
    Check(nsr->Init(params, nullptr) == 0, "payees");

    Ref<kwo::TWageItemManager> m(new kwo::TWageItemManager);
    m->SetTaxNsrManager(nsr.get());
    Check(m->Init() == 0, m->GetErrorInfo()->GetErrorMsg());
    Ref<kwo::IKWO_YKYJ_TaxItems> list = m->NewTaxItems();
    for (int i = 0; i < rows; ++i) {
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        Check(m->NewTaxItem(row, "0101") == 0, "new row");
        row->SetNSRID("NSR" + std::to_string(1'000'000 + i));
        row->SetSRE(kwo::Amount::FromYuan(8000 + i % 1000));
        list->AddTaxItem(row.get());
    }
    Times managed;
    auto start = Clock::now();
    Check(m->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) == 0, m->GetErrorInfo()->GetErrorMsg());
    managed.save = Seconds(start);
    Ref<kwo::IKWO_YKYJ_TaxItems> loaded = m->NewTaxItems();
    start = Clock::now();
    Check(m->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, false) == 0,
          m->GetErrorInfo()->GetErrorMsg());
    managed.load = Seconds(start);
    Check(loaded->GetCount() == rows, "reloaded all rows");
    start = Clock::now();
    Check(m->SaveObjects(nullptr, "SAVETYPE=DELFFYF;", nullptr) == 0, m->GetErrorInfo()->GetErrorMsg());
    managed.erase = Seconds(start);

    Ref<kwo::IDBQuery> q = db->NewQuery();
    Check(q->OpenSQL("SELECT sql FROM sqlite_master WHERE name='KWO_YKYJ_GZXJB'"), "schema text");
    const std::string createTable = q->GetFields()->GetField(0)->AsString();
    const Times direct = Direct((dir / "direct.db").string(), createTable, rows);

    std::printf("%d wage rows of one month%s     manager      SQLCipher    ratio\n", rows,
                cached ? " (--cached)" : "");
    auto line = [](const char* what, double a, double b) {
        std::printf("%-28s %9.3f s  %9.3f s  %6.2f\n", what, a, b, b > 0 ? a / b : 0.0);
    };
    line("save (INSERT, one transaction)", managed.save, direct.save);
    line("reload the month", managed.load, direct.load);
    line("delete the month in blocks", managed.erase, direct.erase);

    m = nullptr;
    nsr = nullptr;
    kwo::ReleaseCategoryManagers();
    kwo::SetItemDicts(nullptr);
    db = nullptr;
    UnServiceFactory();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
