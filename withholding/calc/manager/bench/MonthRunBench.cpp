// The month run of the tax calculation manager over many payees with wage rows (and a tenth of them
// with a labour payment as well), beside the same month's reads and writes on a plain SQLCipher
// connection (same schema and indexes, same pragmas, same income rows, the same result rows written
// the same way, the change flags cleared, one transaction) in the same run, each side with its own peak
// memory. Run by hand: ykyj_calc_manager_bench [wage payees] [payees with labour rows]
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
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

namespace {

namespace fs = std::filesystem;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::PayeeId;
using kwo_bench::PeakKiB;
using kwo_bench::Seconds;

// The month's income rows: the wage rows of every wage payee and the labour payment of the first
// `labour`, flagged as changed; the same statements make them in the project's database and in the raw
// side's.
const char* const kWageInput =
    "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, BQZXKCHJ, GXBZ) VALUES(7, "
    ":NSRID, :NSRID, '2024-06-01', '2024-06-30', '202406', '0101', :SRE, 1000, 1)";
const char* const kLabourInput =
    "INSERT INTO KWO_YKYJ_FGZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, FY, GXBZ) VALUES(7, "
    ":NSRID, :NSRID, '2024-06-01', '2024-06-30', '202406', '0401', :SRE, 800, 1)";
kwo::Amount WageIncome(int i) {
    return kwo::Amount::FromYuan(8000 + i % 30000);
}
kwo::Amount LabourIncome(int i) {
    return kwo::Amount::FromYuan(3000 + i % 5000);
}

// The tables the month reads and writes: the wage and labour rows, the earlier-period rows, and the
// wage results, their split rows and the labour results.
const char* const kInputTables[] = {"KWO_YKYJ_GZXJB", "KWO_YKYJ_FGZXJB", "KWO_YKYJ_WYLJB"};

// A result table: its columns, and those of the key a row replaces.
struct ResultTable {
    const char* name;
    std::vector<std::string> columns;
    std::vector<std::string> key;
};
const ResultTable kResultTables[] = {
    {"KWO_YKYJ_GZXJJSB",
     {"KJYWRID", "SDYF", "NSRID", "SRE", "MSSR", "ZXKC", "QTKC", "ZXFJKC", "KCXMHJ", "JCFY", "YNSSDE", "SL",
      "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE", "ZYKCDJZE"},
     {"KJYWRID", "SDYF", "NSRID"}},
    {"KWO_YKYJ_GZXJFCB",
     {"KJYWRID", "SDYF", "NSRID", "SDXM", "SRE",  "MSSR",     "ZXKC",  "ZXFJKC", "QTKC",   "JCFY",
      "YNSSDE",  "SL",   "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE",  "SBSJBZ", "ZYKCDJZE"},
     {"KJYWRID", "SDYF", "NSRID"}},
    {"KWO_YKYJ_FGZXJJSB",
     {"KJYWRID", "SDYF", "NSRID", "SDXM", "KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "YINGKJSE",
      "YBTSE", "ZYKCDJZE", "WYID"},
     {"KJYWRID", "SDYF", "NSRID", "SDXM", "WYID"}},
};

bool IsTextColumn(const std::string& c) {
    return c == "SDYF" || c == "NSRID" || c == "SDXM" || c == "WYID";
}
bool IsIntegerColumn(const std::string& c) {
    return c == "KJYWRID" || c == "SBSJBZ";
}

// A row as stored: its texts, integers and amounts in the order of its table's columns.
struct StoredRow {
    std::vector<std::string> texts;
    std::vector<int64_t> integers;
    std::vector<double> amounts;
};

// The rows the project's run left in each result table, in the order it wrote them (not timed).
std::vector<std::vector<StoredRow>> ProjectResults(kwo::IDBMechanism* db) {
    std::vector<std::vector<StoredRow>> tables;
    for (const ResultTable& t : kResultTables) {
        std::string names;
        for (const std::string& c : t.columns)
            names += (names.empty() ? "" : ", ") + c;
        Ref<kwo::IDBQuery> q = db->NewQuery();
        Check(q->OpenSQL("SELECT " + names + " FROM " + t.name + " ORDER BY ROWID"),
              [&] { return q->GetLastErrorText(); });
        std::vector<StoredRow>& rows = tables.emplace_back();
        for (; !q->IsEof(); q->Next()) {
            StoredRow& row = rows.emplace_back();
            for (size_t c = 0; c < t.columns.size(); ++c) {
                Ref<kwo::IDBValue> v = q->GetFields()->GetField(static_cast<int>(c));
                if (IsTextColumn(t.columns[c]))
                    row.texts.push_back(v->AsString());
                else if (IsIntegerColumn(t.columns[c]))
                    row.integers.push_back(v->AsInt64());
                else
                    row.amounts.push_back(v->AsCurrency().ToDouble());
            }
        }
    }
    return tables;
}

// The raw side on a plain SQLCipher connection of its own file: the same tables (with their indexes)
// and the same income rows; Month() does what the month must: read the changed income rows, write
// each payee's result rows (when the month already has results, in place of the payee's: deleted by
// their key, then inserted), clear the income rows' change flags, in one transaction.
class Direct {
  public:
    Direct(const std::string& file, const std::vector<std::string>& schema, int wages, int labour) {
        Check(sqlite3_open(file.c_str(), &db_) == SQLITE_OK, "open");
        Check(sqlite3_key(db_, "bench-key", 9) == SQLITE_OK, "key");
        Exec(kwo::tessera::kConnectionPragmas);
        for (const std::string& sql : schema)
            Exec(sql);
        Exec("BEGIN");
        for (const auto& [sql, rows, income] :
             {std::tuple{kWageInput, wages, &WageIncome}, std::tuple{kLabourInput, labour, &LabourIncome}}) {
            sqlite3_stmt* insert = Prepare(sql);
            for (int i = 0; i < rows; ++i) {
                const std::string nsrid = PayeeId(i);
                sqlite3_bind_text(insert, 1, nsrid.c_str(), static_cast<int>(nsrid.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 2, income(i).ToDouble());
                Step(insert);
            }
            sqlite3_finalize(insert);
        }
        Exec("COMMIT");
    }
    ~Direct() { sqlite3_close(db_); }
    Direct(const Direct&) = delete;
    Direct& operator=(const Direct&) = delete;

    // The month's run writing `results` (rows per table of kResultTables); its seconds.
    double Month(const std::vector<std::vector<StoredRow>>& results) {
        const auto start = Clock::now();
        Exec("BEGIN");
        sqlite3_stmt* stored = Prepare(
            "SELECT 1 WHERE EXISTS (SELECT 1 FROM KWO_YKYJ_GZXJJSB WHERE KJYWRID = 7 AND SDYF = '202406') OR "
            "EXISTS (SELECT 1 FROM KWO_YKYJ_GZXJFCB WHERE KJYWRID = 7 AND SDYF = '202406') OR EXISTS (SELECT "
            "1 FROM KWO_YKYJ_FGZXJJSB WHERE KJYWRID = 7 AND SDYF = '202406')");
        const bool replace = sqlite3_step(stored) == SQLITE_ROW;
        sqlite3_finalize(stored);
        read_ =
            ReadInputs(
                "SELECT NSRID, SDXM, SRE, MSSD, BQZXKCHJ, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, ZXFJKCHJLJ FROM "
                "KWO_YKYJ_GZXJB WHERE KJYWRID = 7 AND SDYF = '202406' AND GXBZ = 1 ORDER BY NSRID") +
            ReadInputs(
                "SELECT NSRID, SDXM, SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY, WYID FROM "
                "KWO_YKYJ_FGZXJB WHERE KJYWRID = 7 AND SDYF = '202406' AND GXBZ = 1 ORDER BY NSRID");
        for (size_t t = 0; t < std::size(kResultTables); ++t)
            Write(kResultTables[t], results[t], replace);
        for (const char* table : kInputTables)
            Exec(std::string("UPDATE ") + table +
                 " SET GXBZ = 0 WHERE KJYWRID = 7 AND SDYF = '202406' AND GXBZ <> 0");
        Exec("COMMIT");
        return Seconds(start);
    }

    // The income rows the last month read.
    int Read() const { return read_; }

  private:
    void Exec(const std::string& sql) {
        Check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
              [&] { return sql + ": " + sqlite3_errmsg(db_); });
    }
    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK,
              [&] { return sql + ": " + sqlite3_errmsg(db_); });
        return stmt;
    }
    void Step(sqlite3_stmt* stmt) {
        Check(sqlite3_step(stmt) == SQLITE_DONE, [&] { return sqlite3_errmsg(db_); });
        sqlite3_reset(stmt);
    }

    // Every column of every row `sql` selects taken as the calculation takes it; the rows.
    int ReadInputs(const std::string& sql) {
        sqlite3_stmt* q = Prepare(sql);
        int rows = 0;
        std::string texts;
        double amounts = 0;
        for (; sqlite3_step(q) == SQLITE_ROW; ++rows) {
            for (int c = 0; c < sqlite3_column_count(q); ++c) {
                if (sqlite3_column_type(q, c) == SQLITE_TEXT)
                    texts.assign(reinterpret_cast<const char*>(sqlite3_column_text(q, c)));
                else
                    amounts += sqlite3_column_double(q, c);
            }
        }
        sqlite3_finalize(q);
        return amounts >= 0 && !texts.empty() ? rows : -1;
    }

    // `rows` inserted into `table`, each after deleting the rows of its key when `replace`: the split
    // rows go by payee, so that a payee's rows are deleted once before its first.
    void Write(const ResultTable& table, const std::vector<StoredRow>& rows, bool replace) {
        std::string names, values, where;
        for (const std::string& c : table.columns) {
            names += (names.empty() ? "" : ", ") + c;
            values += values.empty() ? "?" : ", ?";
        }
        for (const std::string& c : table.key)
            where += (where.empty() ? "" : " AND ") + c + " = ?";
        sqlite3_stmt* insert =
            Prepare(std::string("INSERT INTO ") + table.name + "(" + names + ") VALUES(" + values + ")");
        sqlite3_stmt* remove = Prepare(std::string("DELETE FROM ") + table.name + " WHERE " + where);
        // Each column's kind, told once for the table rather than by its name at every row.
        enum class Kind { Text, Integer, Amount };
        std::vector<Kind> kinds;
        for (const std::string& c : table.columns)
            kinds.push_back(IsTextColumn(c) ? Kind::Text : IsIntegerColumn(c) ? Kind::Integer : Kind::Amount);
        const StoredRow* previous = nullptr;
        for (const StoredRow& row : rows) {
            // The key's columns lead every table's: KJYWRID, SDYF, NSRID (then SDXM and WYID where keyed).
            const bool samePayee = previous && previous->texts[1] == row.texts[1] && table.key.size() == 3;
            if (replace && !samePayee) {
                int p = 1;
                sqlite3_bind_int64(remove, p++, row.integers[0]);
                for (size_t k = 1; k < table.key.size(); ++k) {
                    const std::string& text = table.key[k] == "WYID" ? row.texts.back() : row.texts[k - 1];
                    sqlite3_bind_text(remove, p++, text.c_str(), static_cast<int>(text.size()),
                                      SQLITE_STATIC);
                }
                Step(remove);
            }
            size_t text = 0, integer = 0, amount = 0;
            for (size_t c = 0; c < kinds.size(); ++c) {
                const int p = static_cast<int>(c) + 1;
                if (kinds[c] == Kind::Text) {
                    const std::string& v = row.texts[text++];
                    sqlite3_bind_text(insert, p, v.c_str(), static_cast<int>(v.size()), SQLITE_STATIC);
                } else if (kinds[c] == Kind::Integer) {
                    sqlite3_bind_int64(insert, p, row.integers[integer++]);
                } else {
                    sqlite3_bind_double(insert, p, row.amounts[amount++]);
                }
            }
            Step(insert);
            previous = &row;
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(remove);
    }

    sqlite3* db_ = nullptr;
    int read_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int wages = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const int labour = argc > 2 ? std::atoi(argv[2]) : wages / 10;
    const fs::path dir = kwo_test::NewTestFolder("ykyj-calc-bench");
    Check(!dir.empty(), "temp folder");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::kItemManagerClasses.Register();
    kwo::kDeclareClasses.Register();
    kwo::kPreviousClasses.Register();
    kwo::kTaxCalcManagerClasses.Register();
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
    for (const auto& [sql, rows, income] :
         {std::tuple{kWageInput, wages, &WageIncome}, std::tuple{kLabourInput, labour, &LabourIncome}}) {
        Ref<kwo::IDBCommand> insert = db->NewCommand();
        insert->SetSQL(sql);
        for (int i = 0; i < rows; ++i) {
            insert->Reset();
            insert->GetParams()->ParamByName("NSRID")->SetAsString(PayeeId(i));
            insert->GetParams()->ParamByName("SRE")->SetAsCurrency(income(i));
            Check(insert->Execute(), [&] { return insert->GetLastErrorText(); });
        }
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

    // The raw side's tables as the project's database has them, with their indexes.
    std::vector<std::string> schema;
    for (const char* table : kInputTables)
        schema.push_back(table);
    for (const ResultTable& t : kResultTables)
        schema.push_back(t.name);
    for (std::string& table : schema) {
        Ref<kwo::IDBQuery> q = db->NewQuery();
        Check(q->OpenSQL("SELECT group_concat(sql, ';') FROM sqlite_master WHERE tbl_name='" + table +
                         "' AND sql IS NOT NULL"),
              "schema text");
        table = q->GetFields()->GetField(0)->AsString();
    }
    const std::vector<std::vector<StoredRow>> results = ProjectResults(db.get());
    Check(results[0].size() == static_cast<size_t>(wages) && results[2].size() == static_cast<size_t>(labour),
          "the month's results");
    Direct raw((dir / "direct.db").string(), schema, wages, labour);
    kwo_bench::PeakSince rawPeak;
    const double direct = raw.Month(results);
    Check(raw.Read() == wages + labour, "the raw side's income rows");

    std::printf("month run: %d wage payees, %d with labour rows\n", wages, labour);
    std::printf("%-40s %9.3f s\n", "CalcTax over the month", run);
    std::printf("%-40s %9.3f s\n", "SQLCipher month (read, write, unflag)", direct);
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
