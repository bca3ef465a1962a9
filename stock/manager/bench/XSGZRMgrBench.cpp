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

#include "declaring/rows/RowStatements.h"
#include "declaring/testing/DirectRows.h"
#include "declaring/testing/HubEnvironment.h"
#include "declaring/testing/ManagersMonth.h"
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

namespace {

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

// The transfers' rows: 1,000 shares each at the same price and income.
struct TransferValues {
    static int Integer(const std::string& name) { return name == "KJYWRID" ? 7 : name == "ZRGS" ? 1000 : 0; }
    static std::string Text(const std::string& name, int i) {
        return name == "NSRID"  ? Id("NSR", i)
               : name == "WYID" ? Id("W", i)
               : name == "SDXM" ? "0904"
                                : "202406";
    }
    static void BindAmount(sqlite3_stmt* stmt, int p, const std::string& name, int) {
        sqlite3_bind_double(stmt, p, name == "MGJSJG" ? 9.876543 : name == "SRE" ? 9876.543 : 0.0);
    }
};

class Direct : public kwo_bench::DirectConnection {
  public:
    using DirectConnection::DirectConnection;

    Times Run(int rows) {
        Exec("DELETE FROM KWO_FLSD_XSGZRSDB");
        Times t;
        const kwo::KindTable& table = kwo::XSGZRTable(false);
        auto start = Clock::now();
        Exec("BEGIN");
        kwo_bench::WriteRows(db_, kwo::InsertSQL(table), table.columns, rows, TransferValues{}, "write");
        Exec(
            "SELECT count(DISTINCT NSRID), sum(SRE), sum(YNSE), sum(SJYNSE) FROM KWO_FLSD_XSGZRSDB WHERE "
            "KJYWRID=7 AND SDYF='202406'");
        Exec("COMMIT");
        t.save = Seconds(start);
        start = Clock::now();
        sqlite3_stmt* stmt = nullptr;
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
};

}  // namespace

int main(int argc, char** argv) {
    int rows = 0, rounds = 0;
    kwo_bench::RowsAndRounds(argc, argv, rows, rounds);
    kwo_bench::ManagersMonth month(
        "xsgzr-bench", kwo::kXSGZRRowTable, [] { kwo::kXSGZRDeclareClasses.Unregister(); },
        [] { kwo::kXSGZRDeclareClasses.Register(); }, {kwo::IKWO_XSGZR_DeclareManager::IID});
    Ref<kwo::IDBMechanism> db = month.db;

    Ref<kwo::TKWO_FLSD_XSGMgr> m(new kwo::TKWO_FLSD_XSGMgr);
    m->SetTaxNsrManager(month.nsr.get());
    auto managedRound = [&] {
        Ref<kwo::IDBCommand> clear = db->NewCommand();
        Check(clear->ExecSQL("DELETE FROM KWO_FLSD_XSGZRSDB"), [&] { return clear->GetLastErrorText(); });
        Ref<kwo::IKWO_FLSD_XSGItems> list = m->NewItems();
        for (int i = 0; i < rows; ++i) {
            Ref<kwo::IKWO_FLSD_XSGItem> item;
            Check(m->NewItem(item) == 0, [&] { return m->GetLastError()->GetErrorMsg(); });
            item->SetNSRID(Id("NSR", i));
            item->SetWYID(Id("W", i));
            item->SetZRGS(1000);
            item->SetMGJSJG(9.876543);
            item->SetSRE(*kwo::Amount::Parse("9876.543"));
            list->AddItem(item.get());
        }
        Times t;
        auto start = Clock::now();
        Check(m->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) == 0,
              [&] { return m->GetLastError()->GetErrorMsg(); });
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
    Direct direct((month.dir / "direct.db").string(), kwo_bench::TableSchema(db.get(), "KWO_FLSD_XSGZRSDB"));

    constexpr double kNone = 1e300;
    Times managed{kNone, kNone}, plain{kNone, kNone};
    long managedKiB = 0, plainKiB = 0;
    for (int r = 0; r < rounds; ++r) {
        const Times a = kwo_bench::WithPeak(managedKiB, managedRound);
        const Times b = kwo_bench::WithPeak(plainKiB, [&] { return direct.Run(rows); });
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
                      plain.save + plain.page, managedKiB, plainKiB);

    m = nullptr;
    db = nullptr;
    return 0;
}
