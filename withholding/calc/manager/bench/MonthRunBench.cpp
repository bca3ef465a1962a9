// The month run of the tax calculation manager over many payees with wage rows (and a tenth of them
// with a labour payment as well), beside a plain SQLCipher insert of the same result rows (same schema,
// same pragmas, one transaction) in the same run. Peak memory of the process is reported after the
// run (getrusage). Run by hand: ykyj_calc_manager_bench [wage payees] [payees with labour rows]
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/tessera/DBMechanism.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
#include "withholding/calc/manager/TaxCalcManager.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"
#include "withholding/testing/HubEnvironment.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::PayeeId;
using kwo_bench::PeakKiB;
using kwo_bench::Seconds;

// The result rows the run writes, inserted directly: one wage result and one split row per wage
// payee, one labour result per labour payee.
double Direct(const std::string& file, const std::vector<std::string>& createTables, int wages, int labour) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "open");
    Check(sqlite3_key(db, "bench-key", 9) == SQLITE_OK, "key");
    auto exec = [&](const std::string& sql) {
        Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
              [&] { return sql + sqlite3_errmsg(db); });
    };
    exec(kwo::tessera::kConnectionPragmas);
    for (const std::string& sql : createTables)
        exec(sql);
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK,
              [&] { return sqlite3_errmsg(db); });
        return stmt;
    };
    const auto start = Clock::now();
    exec("BEGIN");
    sqlite3_stmt* wage = prepare(
        "INSERT OR REPLACE INTO KWO_YKYJ_GZXJJSB(KJYWRID, SDYF, NSRID, SRE, MSSR, ZXKC, QTKC, ZXFJKC, "
        "KCXMHJ, JCFY, "
        "YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* split = prepare(
        "INSERT INTO KWO_YKYJ_GZXJFCB(KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JCFY, "
        "YNSSDE, SL, "
        "SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, SBSJBZ, ZYKCDJZE) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* fee = prepare(
        "INSERT OR REPLACE INTO KWO_YKYJ_FGZXJJSB(KJYWRID, SDYF, NSRID, SDXM, KCXMHJ, JCFY, YNSSDE, SL, "
        "SSKCS, YNSE, "
        "YINGKJSE, YBTSE, ZYKCDJZE, WYID) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto run = [&](sqlite3_stmt* stmt, const std::string& nsrid, int amounts, bool sdxm, bool wyid) {
        int p = 1;
        sqlite3_bind_int(stmt, p++, 7);
        sqlite3_bind_text(stmt, p++, "202406", 6, SQLITE_STATIC);
        sqlite3_bind_text(stmt, p++, nsrid.c_str(), static_cast<int>(nsrid.size()), SQLITE_TRANSIENT);
        if (sdxm)
            sqlite3_bind_text(stmt, p++, "0101", 4, SQLITE_STATIC);
        for (int a = 0; a < amounts; ++a)
            sqlite3_bind_double(stmt, p++, 100.0 + a);
        if (wyid)
            sqlite3_bind_text(stmt, p++, nsrid.c_str(), static_cast<int>(nsrid.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(stmt) == SQLITE_DONE, [&] { return sqlite3_errmsg(db); });
        sqlite3_reset(stmt);
    };
    for (int i = 0; i < wages; ++i) {
        run(wage, PayeeId(i), 16, false, false);
        run(split, PayeeId(i), 17, true, false);
    }
    for (int i = 0; i < labour; ++i)
        run(fee, PayeeId(i), 9, true, true);
    sqlite3_finalize(wage);
    sqlite3_finalize(split);
    sqlite3_finalize(fee);
    exec("COMMIT");
    const double seconds = Seconds(start);
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int wages = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const int labour = argc > 2 ? std::atoi(argv[2]) : wages / 10;
    const fs::path dir = kwo_test::NewTestFolder("ykyj-calc-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::RegisterItemManagers();
    kwo::RegisterDeclareClasses();
    kwo::RegisterPreviousClasses();
    kwo::RegisterTaxCalcManagerClasses();
    Check(kwo_test::ExposeServiceClasses({kwo::IYKYJTaxCalcManager::IID, kwo::IYKYJPreviousTaxManager::IID,
                                          kwo::IYKYJDeclareManager::IID})
              .empty(),
          "service classes");
    Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string started = kwo_test::StartAgentMonth(7, "A007", "202406", nsr);
    Check(started.empty(), started);
    Ref<kwo::IDBMechanism> db = kwo::GetGlobalVars()->GetDBMechanism();
    for (int i = 0; i < wages; ++i) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(PayeeId(i));
        p->SetXM("职工" + std::to_string(i));
        p->SetZZLX("201");
        p->SetZZHM("110105198001" + std::to_string(100000 + i));
        p->SetSFGY(10);
        p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
        nsr->GetAllNsrItems()->AddNsrItem(p.get());
    }
    // The month's income rows, flagged as changed (not timed).
    Check(db->BeginTrans(), "begin");
    Ref<kwo::IDBCommand> insert = db->NewCommand();
    insert->SetSQL(
        "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, BQZXKCHJ, GXBZ) "
        "VALUES(7, "
        ":NSRID, :NSRID, '2024-06-01', '2024-06-30', '202406', '0101', :SRE, 1000, 1)");
    for (int i = 0; i < wages; ++i) {
        insert->Reset();
        insert->GetParams()->ParamByName("NSRID")->SetAsString(PayeeId(i));
        insert->GetParams()->ParamByName("SRE")->SetAsCurrency(kwo::Amount::FromYuan(8000 + i % 30000));
        Check(insert->Execute(), [&] { return insert->GetLastErrorText(); });
    }
    Ref<kwo::IDBCommand> fee = db->NewCommand();
    fee->SetSQL(
        "INSERT INTO KWO_YKYJ_FGZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, FY, GXBZ) VALUES(7, "
        ":NSRID, :NSRID, '2024-06-01', '2024-06-30', '202406', '0401', :SRE, 800, 1)");
    for (int i = 0; i < labour; ++i) {
        fee->Reset();
        fee->GetParams()->ParamByName("NSRID")->SetAsString(PayeeId(i));
        fee->GetParams()->ParamByName("SRE")->SetAsCurrency(kwo::Amount::FromYuan(3000 + i % 5000));
        Check(fee->Execute(), [&] { return fee->GetLastErrorText(); });
    }
    Check(db->CommitTrans(), "commit");
    const long before = PeakKiB();

    kwo_bench::PeakSince oursPeak;
    Ref<kwo::IYKYJTaxCalcManager> mgr = kwo::GetYKYJTaxCalcManager();
    Check(static_cast<bool>(mgr), "calculation manager");
    auto start = Clock::now();
    const int result = mgr->CalcTax(static_cast<kwo::IProgressView*>(nullptr));
    const double run = Seconds(start);
    Check(result == 0, mgr->GetErrorInfo()->GetErrorMsg());
    const long after = oursPeak.KiB();

    std::vector<std::string> createTables;
    for (const char* table : {"KWO_YKYJ_GZXJJSB", "KWO_YKYJ_GZXJFCB", "KWO_YKYJ_FGZXJJSB"}) {
        Ref<kwo::IDBQuery> q = db->NewQuery();
        Check(q->OpenSQL(std::string("SELECT sql FROM sqlite_master WHERE tbl_name='") + table +
                         "' AND sql IS NOT NULL"),
              "schema text");
        for (; !q->IsEof(); q->Next())
            createTables.push_back(q->GetFields()->GetField(0)->AsString());
    }
    kwo_bench::PeakSince rawPeak;
    const double direct = Direct((dir / "direct.db").string(), createTables, wages, labour);

    std::printf("month run: %d wage payees, %d with labour rows\n", wages, labour);
    std::printf("%-40s %9.3f s\n", "CalcTax over the month", run);
    std::printf("%-40s %9.3f s\n", "SQLCipher insert of the result rows", direct);
    std::printf("%-40s %9.2f\n", "ratio", direct > 0 ? run / direct : 0.0);
    kwo_bench::Report("month calculation", run, direct, after, rawPeak.KiB());
    std::printf("%-40s %9ld KiB (before the run %ld KiB)\n", "peak resident memory", after, before);

    mgr = nullptr;
    nsr = nullptr;
    kwo::ReleaseCategoryManagers();
    db = nullptr;
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}
