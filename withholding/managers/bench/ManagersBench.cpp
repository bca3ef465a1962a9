// Saving, reloading and deleting 100,000 wage rows of one month through the wage manager, beside the
// same statements run directly on SQLCipher (same schema, same pragmas, one transaction each) in the
// same run; then the month's rows imported from a workbook of the shipped wage template (read, checked
// and saved) beside the raw work of the same import (RawWageImport.h): libzip and expat reading the
// sheet's cells, the same checks, and the same rows with their row ids inserted directly.
// Run by hand: ykyj_managers_bench [rows] [--cached] [--rounds N]
//
// The two sides take turns for N rounds (default 5) on connections kept open, so that both meet the same
// machine load and the same reused file pages; each phase reports its best round, the import too.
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "declaring/rows/RowStatements.h"
#include "declaring/testing/DirectRows.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/BuiltInKeys.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/tessera/DBMechanism.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/BenchSupport.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/WageManager.h"
#include "withholding/managers/bench/RawWageImport.h"
#include "withholding/testing/LawStandards.h"

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;

// The update phase stays empty: the wage rows are saved once.
using Times = kwo_bench::DirectTimes;

// The manager's statements on a plain SQLCipher connection: the wage table's 43 columns bound per row,
// the month's totals written to the sub-table row after the save and after the deletion, every column
// read back, and the month deleted in blocks of 2000 row ids after asking for the range of ids.
class Direct : public kwo_bench::DirectConnection {
  public:
    Direct(const std::string& file, const std::string& createTable, const std::string& createSubTable)
        : DirectConnection(file, createTable) {
        Exec(createSubTable);
    }

    // The save alone: the rows inserted and the month's totals written, in one transaction; its seconds.
    double Save(int rows) {
        const auto start = Clock::now();
        Exec("BEGIN");
        Insert(rows);
        UpdateSubTable();
        Exec("COMMIT");
        return Seconds(start);
    }

    // The workbook's rows read, checked and saved as the raw work does them, with the month's totals
    // written after the rows in their transaction; its seconds.
    double Import(const std::string& workbook, const kwo_bench::RawWageSetting& setting, int expected) {
        const auto start = Clock::now();
        int refused = 0;
        const std::vector<kwo_bench::RawWageRow> rows =
            kwo_bench::RawWageRows(workbook, kwo::WageTable(), setting, refused);
        Check(static_cast<int>(rows.size()) == expected && refused == 0, "the raw import's rows");
        Exec("BEGIN");
        kwo_bench::InsertRawWageRows(db_, kwo::InsertSQL(kwo::WageTable()), kwo::WageTable(), setting, rows);
        UpdateSubTable();
        Exec("COMMIT");
        return Seconds(start);
    }

    // The month's rows deleted at once.
    void Clear() { Exec("DELETE FROM KWO_YKYJ_GZXJB WHERE KJYWRID=7 AND SDYF='202406' AND SDXM='0101'"); }

    Times Run(int rows) {
        Times t;
        t.save = Save(rows);

        auto start = Clock::now();
        Check(Load() == rows, "read all rows");
        t.load = Seconds(start);

        start = Clock::now();
        Exec("BEGIN");
        const std::vector<std::string> range =
            Row("SELECT max(ROWID) as max_id, min(ROWID) as min_id, count(*) as count1 FROM KWO_YKYJ_GZXJB "
                "WHERE KJYWRID=7 and SDYF='202406'  AND SDXM='0101'");
        const int64_t high = std::stoll(range.at(0)), low = std::stoll(range.at(1));
        for (int64_t lower = low - 1; lower < high; lower += 2000)
            Exec("DELETE FROM KWO_YKYJ_GZXJB WHERE KJYWRID=7 and ROWID>" + std::to_string(lower) +
                 " and ROWID<=" + std::to_string(lower + 2000) + " and SDYF='202406'  AND SDXM='0101'");
        UpdateSubTable();
        Exec("COMMIT");
        t.erase = Seconds(start);
        return t;
    }

  private:
    // The manager's rows carry its 40-character row ids and the standard deduction: the same row sizes.
    static std::string RowId(int i) {
        char id[41];
        std::snprintf(id, sizeof id, "%020X%020X", static_cast<unsigned>(i) * 2654435761u,
                      static_cast<unsigned>(i));
        return id;
    }

    // The wage rows as the manager writes them: its flags, row ids and the standard deduction.
    struct WageValues {
        static int Integer(const std::string& name) { return name == "KJYWRID" ? 7 : name == "GXBZ" ? 1 : 0; }
        static std::string Text(const std::string& name, int i) {
            return name == "NSRID"  ? kwo_bench::PayeeId(i)
                   : name == "SDXM" ? "0101"
                   : name == "WYID" ? RowId(i)
                   : name == "BZ"   ? ""
                                    : "202406";
        }
        static void BindAmount(sqlite3_stmt* stmt, int p, const std::string& name, int i) {
            sqlite3_bind_double(stmt, p,
                                name == "SRE"                         ? 8000.0 + i % 1000
                                : name == "JCFY" || name == "KCJJCHJ" ? 5000.0
                                                                      : 0.0);
        }
    };

    void Insert(int rows) {
        kwo_bench::WriteRows(db_, kwo::InsertSQL(kwo::WageTable()), kwo::WageTable().columns, rows,
                             WageValues{}, "insert");
    }

    int Load() {
        sqlite3_stmt* stmt = nullptr;
        Check(
            sqlite3_prepare_v2(db_,
                               "SELECT t.* FROM KWO_YKYJ_GZXJB t  WHERE t.KJYWRID=7 AND t.SDYF>='202406' AND "
                               "t.SDYF<='202406' AND SDXM='0101' order by t.rowid asc",
                               -1, &stmt, nullptr) == SQLITE_OK,
            "select");
        struct Values {
            std::vector<std::string> texts;
            std::vector<double> numbers;
        };
        std::vector<Values> read;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Values r;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    r.texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                else
                    r.numbers.push_back(sqlite3_column_double(stmt, c));
            }
            read.push_back(std::move(r));
        }
        sqlite3_finalize(stmt);
        return static_cast<int>(read.size());
    }

    // The month's totals into the kind's sub-table row, as every save and deletion of the month does.
    void UpdateSubTable() {
        const std::vector<std::string> totals =
            Row("select sum(SRE) SRE, sum(KCJJCHJ) KCJJCHJ, sum(MSSD) MSSD, count(*) SBRC, count(distinct "
                "NSRID) SBRS from KWO_YKYJ_GZXJB WHERE KJYWRID = 7 and SDYF = '202406'  AND SDXM='0101'");
        const std::string values = "SBRS=" + totals.at(4) + ", SBRC=" + totals.at(3) +
                                   ", SRE=" + Number(totals.at(0)) + ", KCJJCHJ=" + Number(totals.at(1)) +
                                   ", MSSD=" + Number(totals.at(2));
        if (Row("SELECT * FROM KWO_YKYJ_SBCB WHERE KJYWRID = 7 AND SDXM = '0101' AND SDYF = '202406'")
                .empty())
            Exec(
                "INSERT INTO KWO_YKYJ_SBCB (KJYWRID,SDYF,SDXM,KJYF,SBRS,SBRC,SRE, KCJJCHJ, MSSD, YBTSE,GXBZ) "
                "VALUES(7, '202406', '0101', '202406', 0, 0, 0, 0, 0, 0, 1)");
        Exec("UPDATE KWO_YKYJ_SBCB  SET KJYF='202406', " + values +
             ", YBTSE=0.00, GXBZ=1 WHERE KJYWRID=7 AND SDYF='202406' AND SDXM='0101'");
    }

    static std::string Number(const std::string& text) { return text.empty() ? "0" : text; }

    // The first row of a query as texts; empty when there is none.
    std::vector<std::string> Row(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK,
              [&] { return sql + sqlite3_errmsg(db_); });
        std::vector<std::string> row;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        sqlite3_finalize(stmt);
        return row;
    }
};

// The month's rows as a workbook of the manager's shipped template (written once, not timed): each row's
// payee by name and identity card, and its income.
std::string WageWorkbook(kwo::TWageItemManager& m, const fs::path& dir, int rows) {
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    Check(excel->LoadFromFile(m.GetTempletFileName()), [&] { return excel->GetLastErrorText(); });
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    std::map<std::string, int> column;
    for (int c = 0; c < sheet->GetColCount(); ++c) {
        std::string caption = sheet->GetCellText(c, 0);
        column[caption.starts_with("*") ? caption.substr(1) : caption] = c;
    }
    for (const char* caption : {"姓名", "证照类型", "证照号码", "本期收入"})
        Check(column.count(caption) == 1, std::string("the template's column ") + caption);
    const std::string card = kwo::GetZZLXCodeDict()->GetNameByCode("201");
    for (int i = 0; i < rows; ++i) {
        sheet->SetCellText(column["姓名"], i + 1, "职工" + std::to_string(i));
        sheet->SetCellText(column["证照类型"], i + 1, card);
        sheet->SetCellText(column["证照号码"], i + 1, "110105198001" + std::to_string(100000 + i));
        sheet->SetCellText(column["本期收入"], i + 1, std::to_string(8000 + i % 1000));
    }
    const std::string file = (dir / "wages.xlsx").string();
    Check(excel->SaveToFile(file), [&] { return excel->GetLastErrorText(); });
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr double kNone = 1e300;
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100'000;
    bool cached = false;
    int rounds = 5;
    for (int a = 2; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--cached")
            cached = true;
        else if (arg == "--rounds" && a + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++a]));
    }
    Ref<kwo::TItemDictsTable> table;
    if (cached) {
        setenv("KWO_ROWID_KEY", "qobrenk4820", 1);
        table = Ref<kwo::TItemDictsTable>(new kwo::TItemDictsTable);
        kwo_test::SetLawStandards(table.get());
        kwo::SetItemDicts(table.get());
    }
    const fs::path dir = kwo_test::NewTestFolder("ykyj-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "service library");
    // The declaration subsystem as prepaycore registers it (every save refreshes the sub-table row).
    kwo::kDeclareClasses.Register();
    Check(RavelinRegisterServiceClass(kwo::IKWO_YKYJ_SBCBManager::IID.ToString().c_str(),
                                      kwo::CreatorOf<kwo::TKWO_YKYJ_SBCBManager>()),
          "sub-table manager");
    Check(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""), "corehub");
    kwo::IGlobalVars* hub = kwo::GetGlobalVars();
    Ref<kwo::IDBMechanism> db = hub->GetDBMechanism();
    Check(static_cast<bool>(db), "database");
    const std::string lifted = kwo_test::LiftSchema(db.get(), "KWO_YKYJ_GZXJB");
    Check(lifted.empty(), lifted);
    Ref<kwo::IKjywrInfo> agent = hub->NewKjywrInfo();
    agent->SetKJYWRID(7);
    Check(hub->SetKjywrInfo(agent.get()), "agent");
    Check(hub->GetSystemBusinessInfo()->SwitchSDYF("202406", 0, nullptr), "month");
    Ref<kwo::TTaxNsrManager> nsr;
    const std::string started = kwo_test::StartPayees(db.get(), 7, nsr);
    Check(started.empty(), started);

    Ref<kwo::TWageItemManager> m(new kwo::TWageItemManager);
    m->SetTaxNsrManager(nsr.get());
    Check(m->Init() == 0, [&] { return m->GetErrorInfo()->GetErrorMsg(); });
    auto managedRound = [&] {
        return kwo_bench::ManagedRound<kwo::IKWO_YKYJ_TaxItem>(
            *m, rows, false, [](int i) { return kwo::Amount::FromYuan(8000 + i % 1000); },
            std::string("0101"));
    };

    // The tables with their indexes as the shipped schema made them: every index the save keeps up.
    Direct direct((dir / "direct.db").string(), kwo_bench::TableSchema(db.get(), "KWO_YKYJ_GZXJB"),
                  kwo_bench::TableSchema(db.get(), "KWO_YKYJ_SBCB"));

    Times managed{kNone, 0, kNone, kNone}, plain{kNone, 0, kNone, kNone};
    auto keepBest = [](Times& best, const Times& t) {
        best.save = std::min(best.save, t.save);
        best.load = std::min(best.load, t.load);
        best.erase = std::min(best.erase, t.erase);
    };
    // One peak a side over its whole rounds: save, reload and delete run as one round.
    long managedKiB = 0, plainKiB = 0;
    for (int r = 0; r < rounds; ++r) {
        const Times a = kwo_bench::WithPeak(managedKiB, managedRound);
        const Times b = kwo_bench::WithPeak(plainKiB, [&] { return direct.Run(rows); });
        std::printf("round %d (save, reload, delete): manager %.3f %.3f %.3f s, SQLCipher %.3f %.3f %.3f s\n",
                    r + 1, a.save, a.load, a.erase, b.save, b.load, b.erase);
        keepBest(managed, a);
        keepBest(plain, b);
    }

    std::printf("%d wage rows of one month%s, best of %d rounds\n", rows, cached ? " (--cached)" : "",
                rounds);
    std::printf("%-28s %11s  %11s  %6s\n", "", "manager", "SQLCipher", "ratio");
    auto line = [](const char* what, double a, double b) {
        std::printf("%-28s %9.3f s  %9.3f s  %6.2f\n", what, a, b, b > 0 ? a / b : 0.0);
    };
    line("save (INSERT, one transaction)", managed.save, plain.save);
    line("reload the month", managed.load, plain.load);
    line("delete the month in blocks", managed.erase, plain.erase);
    // Each phase its own row: the long delete would otherwise hide the others.
    kwo_bench::Report("item managers save (wage rows, one transaction)", managed.save, plain.save, managedKiB,
                      plainKiB);
    kwo_bench::Report("item managers reload (the month's wage rows)", managed.load, plain.load, managedKiB,
                      plainKiB);
    kwo_bench::Report("item managers delete (the month in blocks)", managed.erase, plain.erase, managedKiB,
                      plainKiB);

    // The month from a workbook, into the month the rounds left empty: the payees the rows name known
    // to the payee manager, as a clerk's are, and to the raw side's table of payees by document.
    kwo_bench::RawWageSetting setting;
    setting.rowIdKey = kwo::builtin_keys::kRowIdKey;
    for (int i = 0; i < rows; ++i) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(kwo_bench::PayeeId(i));
        p->SetXM("职工" + std::to_string(i));
        p->SetZZLX("201");
        p->SetZZHM("110105198001" + std::to_string(100000 + i));
        p->SetSFGY(10);
        p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
        kwo::NsrMonthStateData since;
        since.sdyf = "202401";
        since.sfgy = 10;
        p->MonthStates().push_back(since);
        nsr->GetAllNsrItems()->AddNsrItem(p.get());
        setting.payees.emplace(p->GetZZLX() + "_" + p->GetZZHM(), kwo_bench::RawPayee{p->GetNSRID()});
    }
    Ref<kwo::IColumnInfos> layout = m->GetColumnInfos();
    for (int c = 0; c < layout->GetCount(); ++c)
        setting.columnOfCaption.emplace(layout->GetItem(c)->GetCaption(), layout->GetItem(c)->GetFieldName());
    Ref<kwo::IZZLXCodeDict> documents = kwo::GetZZLXCodeDict();
    for (int d = 0; d < documents->GetCount(); ++d) {
        setting.documentCodes.emplace(documents->GetNameAt(d), documents->GetCodeAt(d));
        setting.documentCodes.emplace(documents->GetCodeAt(d), documents->GetCodeAt(d));
    }
    const std::string workbook = WageWorkbook(*m, dir, rows);

    // The two sides take turns, each round into an empty month (the rows of the round before deleted,
    // untimed), so that both meet the same machine load and neither is alone with a slow disk flush.
    double imported = kNone, directImport = kNone;
    long importedKiB = 0, directKiB = 0;
    for (int r = 0; r < rounds; ++r) {
        const double ours = kwo_bench::WithPeak(importedKiB, [&] {
            const auto start = Clock::now();
            std::vector<kwo::ImportColumn> mapping;
            Check(m->MapExcelColumns(workbook, mapping) == 0,
                  [&] { return m->GetErrorInfo()->GetErrorMsg(); });
            Ref<kwo::IKWO_YKYJ_TaxItems> good = m->NewTaxItems(), bad = m->NewTaxItems();
            Check(m->ImportExcelObjects(workbook, good.get(), nullptr, mapping, false, bad.get()) == 0,
                  [&] { return m->GetErrorInfo()->GetErrorMsg(); });
            Check(good->GetCount() == rows, [&] {
                return "imported " + std::to_string(good->GetCount()) + " of " + std::to_string(rows) +
                       (bad->GetCount() ? ", the first refused: " + bad->GetTaxItem(0)->GetErrorMsg() : "");
            });
            Check(m->SaveObjects(good.get(), "SAVETYPE=INSERT;", nullptr) == 0,
                  [&] { return m->GetErrorInfo()->GetErrorMsg(); });
            return Seconds(start);
        });
        Check(m->SaveObjects(nullptr, "SAVETYPE=DELFFYF;", nullptr) == 0,
              [&] { return m->GetErrorInfo()->GetErrorMsg(); });
        const double raw =
            kwo_bench::WithPeak(directKiB, [&] { return direct.Import(workbook, setting, rows); });
        direct.Clear();
        std::printf("round %d (workbook import): manager %.3f s, raw %.3f s\n", r + 1, ours, raw);
        imported = std::min(imported, ours);
        directImport = std::min(directImport, raw);
    }
    kwo_bench::Report("workbook import of " + std::to_string(rows) + " wage rows (read, check, save)",
                      imported, directImport, importedKiB, directKiB);

    m = nullptr;
    nsr = nullptr;
    kwo::ReleaseCategoryManagers();
    kwo::SetItemDicts(nullptr);
    db = nullptr;
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}
