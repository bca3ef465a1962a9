// Saving 10,000 children's-education heads (one child each) in one batch and loading them back with
// their rows, beside the same statements run directly on SQLCipher (the same tables, one transaction)
// in the same run. Run by hand: deductcore_bench [heads]

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/testing/DeductBenchMonth.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/BenchSupport.h"

namespace {

using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

void Exec(sqlite3* db, const std::string& sql) {
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
          [&] { return sql + sqlite3_errmsg(db); });
}

std::string Padded(std::string text, size_t size) {
    text.resize(size, '0');
    return text;
}

// The head, row and period statements of one head, bound and stepped; then every head and row read.
struct Direct {
    sqlite3* db = nullptr;
    double save = 0, load = 0;

    void Run(int heads, const std::vector<std::string>& schema) {
        const std::string file = "/tmp/deductcore-bench-direct.db";
        std::remove(file.c_str());
        Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "open");
        Check(sqlite3_key(db, "bench-key", 9) == SQLITE_OK, "key");
        for (const std::string& create : schema)
            Exec(db, create);
        auto prepare = [this](const char* sql) {
            sqlite3_stmt* s = nullptr;
            Check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK, sql);
            return s;
        };
        auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
            sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        };
        auto start = Clock::now();
        Exec(db, "BEGIN");
        // The columns and values the manager writes for these heads, so that both sides store the same rows.
        sqlite3_stmt* head = prepare(
            "INSERT OR REPLACE INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, WYSBH, YBLSH, SBBZ, FKXX, GXSJ, "
            "HASPO, POXM, POZZLX, POZZHM, POGJDQ, SFYBS) VALUES (7, ?, '2019', '', '', 0, '', "
            "'2019-03-01 10:00', 0, '', '', '', '', 0)");
        sqlite3_stmt* del = prepare(
            "DELETE FROM KWO_ZXFJKC_ZNJYMXB WHERE KJYWRID = 7 AND NSRID = ? AND BSND = '2019' AND CJLY <> "
            "'0'");
        sqlite3_stmt* row = prepare(
            "INSERT OR REPLACE INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, WYID, BSND, KCYXQQ, KCYXQZ, CJSJ, "
            "CJLY, "
            "CZZT, FKXX, SBBZ, CJXH, CJYBLSH, TMZY, GX, ZNXM, ZNZZLX, ZNZZHM, ZNCSNY, ZNGJDQ, JDGJDQ, JDXX, "
            "SJYJD, "
            "SJYRQQ, SJYRQZ, JYZZRQ, FPBL) VALUES (7, ?, ?, '2019', '2019-01-01', '2019-12-31', "
            "'2019-03-01 10:00:00', '1', 0, '', 0, '', '', ?, '', '张一', '201', ?, '0100-01-01', '', '', "
            "'', "
            "'20', '0100-01-01', '0100-01-01', '0100-01-01', '100.00')");
        sqlite3_stmt* delKc = prepare(
            "DELETE FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = 7 AND BSND = '2019' AND NSRID = ? AND KCLX = "
            "'0201'");
        sqlite3_stmt* kc = prepare(
            "INSERT INTO KWO_ZXFJKC_KCJEB (KJYWRID, BSND, NSRID, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) VALUES "
            "(7, "
            "'2019', ?, '0201', '2019-01-01', '2019-12-31', '1000.00', 1)");
        for (int i = 0; i < heads; ++i) {
            const std::string id = "N" + std::to_string(i);
            for (sqlite3_stmt* s : {head, del, delKc, kc}) {
                text(s, 1, id);
                Check(sqlite3_step(s) == SQLITE_DONE, "step");
                sqlite3_reset(s);
            }
            text(row, 1, id);
            // Record ids and digests of the lengths the manager's have.
            text(row, 2, Padded("W" + id, 40));
            text(row, 3, Padded("T" + id, 44));
            text(row, 4, "1101052010010100" + id);
            Check(sqlite3_step(row) == SQLITE_DONE, "row");
            sqlite3_reset(row);
        }
        for (sqlite3_stmt* s : {head, del, row, delKc, kc})
            sqlite3_finalize(s);
        Exec(db, "COMMIT");
        save = Seconds(start);

        start = Clock::now();
        sqlite3_stmt* heads_ =
            prepare("SELECT * FROM KWO_ZXFJKC_ZNJYZB WHERE KJYWRID = 7 AND BSND = '2019' ORDER BY GXSJ DESC");
        std::vector<std::string> ids;
        while (sqlite3_step(heads_) == SQLITE_ROW)
            ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(heads_, 1)));
        sqlite3_finalize(heads_);
        sqlite3_stmt* rows =
            prepare("SELECT * FROM KWO_ZXFJKC_ZNJYMXB WHERE KJYWRID = 7 AND NSRID = ? AND BSND = '2019'");
        int read = 0;
        for (const std::string& id : ids) {
            text(rows, 1, id);
            while (sqlite3_step(rows) == SQLITE_ROW)
                ++read;
            sqlite3_reset(rows);
        }
        sqlite3_finalize(rows);
        Check(read == heads, "read every row");
        load = Seconds(start);
        sqlite3_close(db);
        std::remove(file.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int heads = argc > 1 ? std::atoi(argv[1]) : 10000;
    kwo_bench::DeductBenchMonth month(
        "deductcore-bench",
        {kwo_bench::KindOf<kwo::IKWO_ZXFJKC_ZNJYManager, kwo::TKWO_ZXFJKC_ZNJYManager>()});
    kwo::IKWO_ZXFJKC_ZNJYManager* manager = kwo::GetKWO_ZXFJKC_ZNJYManager();

    Ref<kwo::IKWO_ZXFJKC_SBZBItems> list = manager->NewSBZBItems();
    for (int i = 0; i < heads; ++i) {
        const std::string id = "N" + std::to_string(i);
        Ref<kwo::TNsrItem> p = month.AddPayee(i, "1101051980010100" + id);
        Ref<kwo::IKWO_ZXFJKC_SBZB> head = manager->NewSBZB();
        head->SetNsr(p.get());
        head->AddChildItem();
        Ref<kwo::IKWO_ZXFJKC_ZNJYMXB> row =
            kwo::Query<kwo::IKWO_ZXFJKC_ZNJYMXB>(head->GetChildrenItems()->GetSBMXB(0));
        row->SetZNXM("张一");
        row->SetZNZZLX("201");
        row->SetZNZZHM("1101052010010100" + id);
        row->SetSJYJD("20");
        row->SetKCYXQQ(*kwo::DateTime::FromParts(2019, 1, 1));
        row->SetKCYXQZ(*kwo::DateTime::FromParts(2019, 12, 31));
        list->AddSBZB(head.get());
    }
    kwo_bench::PeakSince peak;
    auto start = Clock::now();
    Check(manager->SaveObjects(list.get(), "Verifyed=1", nullptr),
          [&] { return manager->GetErrorInfo()->GetErrorMsg(); });
    const double save = Seconds(start);
    const long saveKiB = peak.KiB();

    peak.Restart();
    start = Clock::now();
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> loaded, invalid;
    Check(manager->LoadData("2019", loaded, invalid, nullptr), "load");
    int rows = 0;
    kwo::ZXFJKCBatch batch;
    for (int i = 0; i < loaded->GetCount(); ++i) {
        Check(loaded->GetSBZB(i)->LoadChildItems(), "rows");
        rows += loaded->GetSBZB(i)->GetChildrenItems()->GetCount();
    }
    Check(rows == heads, "every row loaded");
    const double load = Seconds(start);
    const long loadKiB = peak.KiB();

    std::vector<std::string> schema;
    Ref<kwo::IDBQuery> q = kwo::GetDBMechanism()->NewQuery();
    Check(q->OpenSQL(
              "SELECT sql FROM sqlite_master WHERE tbl_name IN ('KWO_ZXFJKC_ZNJYZB', 'KWO_ZXFJKC_ZNJYMXB', "
              "'KWO_ZXFJKC_KCJEB') AND sql IS NOT NULL"),
          "schema");
    for (; !q->IsEof(); q->Next())
        schema.push_back(q->GetFields()->GetField(0)->AsString());
    loaded = nullptr;
    invalid = nullptr;
    list = nullptr;
    // One peak for the direct save and load together: they run as one.
    peak.Restart();
    Direct direct;
    direct.Run(heads, schema);
    const long directKiB = peak.KiB();

    kwo_bench::Report("deductions save " + std::to_string(heads) + " heads", save, direct.save, saveKiB,
                      directKiB);
    kwo_bench::Report("deductions load " + std::to_string(heads) + " heads with rows", load, direct.load,
                      loadKiB, directKiB);
    return 0;
}
