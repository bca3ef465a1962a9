// Saving 100,000 restricted-stock transfers of one month through the manager and paging them back through
// its queried list, beside the same statements run directly on SQLCipher (same schema, same pragmas, one
// transaction) in the same run. The two sides take turns for N rounds (default 3); each phase reports
// its best round.
// Run by hand: xsgzr_manager_bench [rows] [--rounds N]. It needs the staged corehub and resources.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/tessera/DBMechanism.h"
#include "payees/manager/TaxNsrManager.h"
#include "stock/declaration/XSGZRDeclareManagerIntf.h"
#include "stock/declaration/XSGZRDeclareRegistration.h"
#include "stock/items/XSGZRItem.h"
#include "stock/manager/XSGZRMgrImpl.h"
#include "testing/BenchSupport.h"
#include "withholding/managers/RowStatements.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

struct Times {
    double save = 0, page = 0;
};

std::string Id(const char* prefix, int i) {
    return prefix + std::to_string(1'000'000 + i);
}

class Direct {
  public:
    Direct(const std::string& file, const std::string& schema) {
        Check(sqlite3_open(file.c_str(), &db_) == SQLITE_OK, "open");
        Check(sqlite3_key(db_, "bench-key", 9) == SQLITE_OK, "key");
        Exec(kwo::tessera::kConnectionPragmas);
        Exec(schema);
    }
    ~Direct() { sqlite3_close(db_); }
    Direct(const Direct&) = delete;
    Direct& operator=(const Direct&) = delete;

    Times Run(int rows) {
        Exec("DELETE FROM KWO_FLSD_XSGZRSDB");
        Times t;
        const kwo::KindTable& table = kwo::XSGZRTable(false);
        auto start = Clock::now();
        Exec("BEGIN");
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db_, kwo::InsertSQL(table).c_str(), -1, &stmt, nullptr) == SQLITE_OK,
              "prepare");
        for (int i = 0; i < rows; ++i) {
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const int p = static_cast<int>(c) + 1;
                const std::string& name = table.columns[c].name;
                switch (table.columns[c].format) {
                    case kwo::ColumnFormat::Integer:
                        sqlite3_bind_int(stmt, p, name == "KJYWRID" ? 7 : name == "ZRGS" ? 1000 : 0);
                        break;
                    case kwo::ColumnFormat::Text: {
                        const std::string v = name == "NSRID"  ? Id("NSR", i)
                                              : name == "WYID" ? Id("W", i)
                                              : name == "SDXM" ? "0904"
                                                               : "202406";
                        sqlite3_bind_text(stmt, p, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                        break;
                    }
                    case kwo::ColumnFormat::Date:
                        sqlite3_bind_text(stmt, p, name == "QSRQ" ? "2024-06-01" : "2024-06-30", 10,
                                          SQLITE_STATIC);
                        break;
                    case kwo::ColumnFormat::Amount:
                    case kwo::ColumnFormat::Decimal:
                        sqlite3_bind_double(stmt, p,
                                            name == "MGJSJG" ? 9.876543
                                            : name == "SRE"  ? 9876.543
                                                             : 0.0);
                        break;
                }
            }
            Check(sqlite3_step(stmt) == SQLITE_DONE, "write");
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        Exec(
            "SELECT count(DISTINCT NSRID), sum(SRE), sum(YNSE), sum(SJYNSE) FROM KWO_FLSD_XSGZRSDB WHERE "
            "KJYWRID=7 AND SDYF='202406'");
        Exec("COMMIT");
        t.save = Seconds(start);
        start = Clock::now();
        Check(sqlite3_prepare_v2(db_, "SELECT * FROM KWO_FLSD_XSGZRSDB WHERE KJYWRID=7 ORDER BY rowid", -1,
                                 &stmt, nullptr) == SQLITE_OK,
              "prepare read");
        int read = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sqlite3_column_text(stmt, c);
            ++read;
        }
        sqlite3_finalize(stmt);
        Check(read == rows, "read back");
        t.page = Seconds(start);
        return t;
    }

  private:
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
    const fs::path dir = kwo_test::NewTestFolder("xsgzr-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench", kwo_test::LinkResources(dir, ""));
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::IGlobalVars* hub = nullptr;
    Ref<kwo::IDBMechanism> db;
    const std::string started = kwo_test::StartHub(7, "202406", kwo::kXSGZRRowTable, hub, db);
    Check(started.empty(), started);
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string payees = kwo_test::StartPayees(db.get(), 7, nsr);
    Check(payees.empty(), payees);
    kwo::RegisterXSGZRDeclareClasses();
    const std::string key = kwo::IKWO_XSGZR_DeclareManager::IID.ToString();
    Check(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)), "declaration class");

    Ref<kwo::TKWO_FLSD_XSGMgr> m(new kwo::TKWO_FLSD_XSGMgr);
    m->SetTaxNsrManager(nsr.get());
    auto managedRound = [&] {
        Ref<kwo::IDBCommand> clear = db->NewCommand();
        Check(clear->ExecSQL("DELETE FROM KWO_FLSD_XSGZRSDB"), clear->GetLastErrorText());
        Ref<kwo::IKWO_FLSD_XSGItems> list = m->NewItems();
        for (int i = 0; i < rows; ++i) {
            Ref<kwo::IKWO_FLSD_XSGItem> item;
            Check(m->NewItem(item) == 0, m->GetLastError()->GetErrorMsg());
            item->SetNSRID(Id("NSR", i));
            item->SetWYID(Id("W", i));
            item->SetZRGS(1000);
            item->SetMGJSJG(9.876543);
            item->SetSRE(*kwo::Amount::Parse("9876.543"));
            list->AddItem(item.get());
        }
        Times t;
        auto start = Clock::now();
        Check(m->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) == 0, m->GetLastError()->GetErrorMsg());
        t.save = Seconds(start);
        start = Clock::now();
        Ref<kwo::IDBQuery> query = db->NewQuery();
        Check(query->OpenSQL("SELECT * FROM KWO_FLSD_XSGZRSDB WHERE KJYWRID=7 ORDER BY rowid"), "open rows");
        Ref<kwo::TKWO_FLSD_QueryXSGItems> paged(
            new kwo::TKWO_FLSD_QueryXSGItems(m->GetColumnInfos().get(), 1000));
        paged->SetOnNewTaxItem([&](Ref<kwo::IKWO_FLSD_XSGItem>& item, const std::string&, std::string&,
                                   const std::string&) { return m->NewItem(item); });
        paged->SetDataSetProps(query.get(), &kwo::TKWO_FLSD_XSGItem::ClassProps());
        const int count = paged->GetCount();
        for (int i = 0; i < count; ++i)
            Check(paged->GetXSGItem(i) != nullptr, "paged row");
        t.page = Seconds(start);
        Check(count == rows, "paged back all rows");
        return t;
    };
    Ref<kwo::IDBQuery> q = db->NewQuery();
    Check(q->OpenSQL("SELECT sql FROM sqlite_master WHERE tbl_name='KWO_FLSD_XSGZRSDB' AND sql IS NOT NULL "
                     "ORDER BY type DESC") &&
              !q->IsEof(),
          "schema");
    std::string schema;
    for (; !q->IsEof(); q->Next())
        schema += q->GetFields()->GetField(0)->AsString() + ";";
    q = nullptr;
    Direct direct((dir / "direct.db").string(), schema);

    constexpr double kNone = 1e300;
    Times managed{kNone, kNone}, plain{kNone, kNone};
    for (int r = 0; r < rounds; ++r) {
        const Times a = managedRound(), b = direct.Run(rows);
        std::printf("round %d (save, page back): manager %.3f %.3f s, SQLCipher %.3f %.3f s\n", r + 1, a.save,
                    a.page, b.save, b.page);
        managed.save = std::min(managed.save, a.save);
        managed.page = std::min(managed.page, a.page);
        plain.save = std::min(plain.save, b.save);
        plain.page = std::min(plain.page, b.page);
    }
    std::printf("%d restricted-stock transfers of one month, best of %d rounds\n", rows, rounds);
    std::printf("save %.3f s against %.3f s (%.2f), page back %.3f s against %.3f s (%.2f)\n", managed.save,
                plain.save, managed.save / plain.save, managed.page, plain.page, managed.page / plain.page);
    kwo_bench::Report("restricted-stock rows (save, page back)", managed.save + managed.page,
                      plain.save + plain.page);

    m = nullptr;
    nsr = nullptr;
    db = nullptr;
    UnServiceFactory();
    kwo::UnregisterXSGZRDeclareClasses();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}
