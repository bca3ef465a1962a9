// 100,000 new payees saved through the payee manager, then loaded by a new manager and each looked up
// by id and by document, beside the same inserts, the same rows read and the same lookups written with
// the SQLCipher API and std::unordered_map directly, on the same kind of file (the shipped schema,
// encrypted). Beside them, a workbook of the same payees imported (read, checked and saved) through the
// manager, beside its sheet unpacked and parsed by libzip and expat and the rows inserted directly.
// Each side starts from the same made payees and runs alone when filtered to its own benchmarks
// (scripts/bench does so). Run by hand: payee_bench; the last lines give the totals.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "framework/dictionaries/CodeDictService.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/spreadsheet/testing/RawSheetEvents.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/TaxNsrManager.h"
#include "payees/testing/PayeesBench.h"
#include "payees/testing/RawPayees.h"
#include "schema/SchemaLift.h"
#include "testing/BenchSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int kPayees = kwo_bench::Scaled(100'000);
constexpr int kAgent = 1;
const std::string kKey = "payee-bench-key";

std::map<std::string, double>& Seconds() {
    static std::map<std::string, double> s;
    return s;
}

struct Folder : kwo_bench::PayeesRun {
    Folder() : PayeesRun("payee-bench") {
        // The code dictionaries of the staged files: an import reads names as codes through them.
        kwo::CodeDictSources sources;
        sources.folder = [] { return fs::path(KWO_STAGE_DIR) / "resources" / "Dicts"; };
        kwo::Ref<kwo::TCodeDictService> dicts(new kwo::TCodeDictService(sources));
        ServiceFactory()->RegisterService(kwo::ICodeDictService::IID, dicts.get());
    }
};

Folder& Dir() {
    static Folder folder;
    return folder;
}

// A new database file with the shipped schema.
kwo::Ref<kwo::IDBMechanism> NewDatabase(const std::string& name) {
    return kwo_bench::NewLiftedDatabase(Dir().dir / name, kKey);
}

kwo::Ref<kwo::TTaxNsrManager>& Manager() {
    static kwo::Ref<kwo::TTaxNsrManager> m;
    return m;
}

// A manager over a database of its own file, loaded.
kwo::Ref<kwo::TTaxNsrManager> NewManager(kwo::IDBMechanism* db) {
    kwo::Ref<kwo::TTaxNsrManager> m(new kwo::TTaxNsrManager);
    m->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
    m->SetContext(db, kAgent);
    std::string params;
    if (m->Init(params, nullptr) != 0)
        throw std::runtime_error(m->GetErrorInfo()->GetErrorMsg());
    return m;
}

kwo::Ref<kwo::INsrItems> MakePayees(kwo::ITaxNsrManager& m);

// The payees both sides save: valid resident identity cards, employees with a phone, job number and
// address, made once by a manager of their own.
kwo::Ref<kwo::INsrItems>& Payees() {
    static kwo::Ref<kwo::INsrItems> list = [] {
        auto db = NewDatabase("source.db");
        return MakePayees(*NewManager(db.get()));
    }();
    return list;
}

kwo::Ref<kwo::INsrItems> MakePayees(kwo::ITaxNsrManager& m) {
    return kwo_bench::MakeBenchPayees(m, kPayees, kAgent);
}

void Record(benchmark::State& state, const std::string& name, Clock::time_point began) {
    const double s = std::chrono::duration<double>(Clock::now() - began).count();
    Seconds()[name] = s;
    state.SetIterationTime(s);
}

void BM_ManagerSave(benchmark::State& state) {
    for (auto _ : state) {
        auto db = NewDatabase("manager.db");
        Manager() = NewManager(db.get());
        Payees();
        const auto began = Clock::now();
        if (Manager()->SaveNsrItems(Payees().get(), "SAVETYPE=INSERT;", nullptr, 0) != 0)
            state.SkipWithError(Manager()->GetErrorInfo()->GetErrorMsg().c_str());
        Record(state, "manager insert", began);
    }
}

// A new manager loads the saved payees (as at the next start) and looks each up by id and by document.
void BM_ManagerLoadAndLookup(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto db = kwo::OpenDBMechanism((Dir().dir / "manager.db").string(), kKey, error);
        if (!db) {
            state.SkipWithError(error.c_str());
            break;
        }
        const auto began = Clock::now();
        std::string params;
        kwo::Ref<kwo::TTaxNsrManager> m(new kwo::TTaxNsrManager);
        m->SetContext(db.get(), kAgent);
        if (m->Init(params, nullptr) != 0 || m->GetAllNsrItems()->GetCount() != kPayees)
            state.SkipWithError("load failed");
        auto all = m->GetAllNsrItems();
        size_t found = 0;
        for (int i = 0; i < kPayees; ++i) {
            auto p = Payees()->GetNsrItem(i);
            auto byId = m->FindNsrItemByNSRID(p->GetNSRID());
            const int byDoc = all->FindByDocument(p->GetZZLX(), p->GetZZHM());
            found += (byId ? 1 : 0) + (byDoc >= 0 ? 1 : 0);
        }
        Record(state, "manager load and lookups", began);
        if (found != static_cast<size_t>(2 * kPayees))
            state.SkipWithError("a payee was not found");
    }
}

// The payees as a workbook of the shipped import template (written once, not timed).
const std::string& PayeeWorkbook() {
    static const std::string path = [] {
        auto db = NewDatabase("template.db");
        auto m = NewManager(db.get());
        kwo::Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        if (!excel->LoadFromFile(m->GetImportTemplateFile()))
            throw std::runtime_error(excel->GetLastErrorText());
        kwo::Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
        std::map<std::string, int> column;
        for (int c = 0; c < sheet->GetColCount(); ++c)
            column[sheet->GetCellText(c, 0)] = c;
        for (int i = 0; i < kPayees; ++i) {
            auto p = Payees()->GetNsrItem(i);
            const std::map<std::string, std::string> texts = {
                {"姓名", p->GetXM()},   {"证照类型", "居民身份证"},   {"证照号码", p->GetZZHM()},
                {"国籍(地区)", "中国"}, {"任职受雇从业类型", "雇员"}, {"手机号码", p->GetLXDH()},
                {"人员状态", "正常"},   {"工号", p->GetGH()},         {"联系地址", p->GetLXDZ()}};
            for (const auto& [heading, text] : texts)
                if (auto at = column.find(heading); at != column.end())
                    sheet->SetCellText(at->second, i + 1, text);
            if (auto at = column.find("任职受雇从业日期"); at != column.end())
                sheet->SetCellDate(at->second, i + 1, p->GetRZSGRQ());
        }
        const std::string file = (Dir().dir / "payees.xlsx").string();
        if (!excel->SaveToFile(file))
            throw std::runtime_error(excel->GetLastErrorText());
        return file;
    }();
    return path;
}

// The workbook read and checked by a manager of a new database, and the rows that passed saved.
void BM_ManagerWorkbookImport(benchmark::State& state) {
    for (auto _ : state) {
        const std::string& file = PayeeWorkbook();
        auto db = NewDatabase("imported.db");
        auto m = NewManager(db.get());
        auto ok = m->NewNsrItems();
        auto bad = m->NewNsrItems();
        const auto began = Clock::now();
        if (m->ImportNsrItems(file, ok.get(), bad.get(), 0, nullptr, nullptr) != 0 ||
            ok->GetCount() != kPayees) {
            state.SkipWithError(("import failed: " + m->GetErrorInfo()->GetErrorMsg()).c_str());
            break;
        }
        if (m->SaveNsrItems(ok.get(), "SAVETYPE=INSERT;", nullptr, 0) != 0)
            state.SkipWithError(m->GetErrorInfo()->GetErrorMsg().c_str());
        Record(state, "manager workbook import", began);
    }
}

// ---- the raw API -----------------------------------------------------------------------------------

sqlite3* RawOpen(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_key(db, kKey.data(), static_cast<int>(kKey.size()));
    sqlite3_exec(db,
                 "SELECT count(*) FROM sqlite_master; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL",
                 nullptr, nullptr, nullptr);
    return db;
}

std::string Columns(kwo::NsrTable table) {
    std::string out;
    for (const auto& d : kwo::kNsrFields)
        if (d.table == table)
            out += std::string(out.empty() ? "" : ", ") + d.name;
    return out;
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return st;
}

void Step(sqlite3* db, sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(st);
}

// A value as SQLite binds it: none, a text, an integer or a real.
using RawValue = std::variant<std::monostate, std::string, sqlite3_int64, double>;

// One payee's values in the order of the raw insert's parameters.
struct RawRow {
    std::vector<RawValue> zb, fb;
    std::string id;
    sqlite3_int64 sfgy = 0, relief = 0, sfgd = 0, nsrzt = 0;
};

// The fields of one table of the payee as values.
std::vector<RawValue> FieldValues(kwo::INsrItem& p, kwo::NsrTable table) {
    std::vector<RawValue> values;
    for (int i = 0; i < kwo::kNsrFieldCount; ++i) {
        const auto& d = kwo::kNsrFields[i];
        if (d.table != table)
            continue;
        const kwo::PropValue v = p.GetPropValue(p.IndexOfProp(d.name));
        switch (d.kind) {
            case kwo::NsrKind::TEXT:
                values.emplace_back(p.GetPropTextByName(d.name));
                break;
            case kwo::NsrKind::INT:
                values.emplace_back(static_cast<sqlite3_int64>(std::stoll(p.GetPropTextByName(d.name))));
                break;
            case kwo::NsrKind::MONEY:
                values.emplace_back(std::get<kwo::Amount>(v).ToDouble());
                break;
            case kwo::NsrKind::DATE:
            case kwo::NsrKind::STAMP: {
                const auto date = std::get<kwo::DateTime>(v);
                if (date.IsEmptyDate())
                    values.emplace_back();
                else
                    values.emplace_back(d.kind == kwo::NsrKind::DATE ? date.DateText() : date.DateTimeText());
                break;
            }
        }
    }
    return values;
}

// The payees' values, taken from the payee objects once and untimed: the raw side is SQLite's binding
// and stepping of the rows, not the reading of the project's objects.
const std::vector<RawRow>& RawRows() {
    static const std::vector<RawRow> rows = [] {
        std::vector<RawRow> all(static_cast<size_t>(kPayees));
        for (int i = 0; i < kPayees; ++i) {
            auto p = Payees()->GetNsrItem(i);
            RawRow& row = all[static_cast<size_t>(i)];
            row.zb = FieldValues(*p, kwo::NsrTable::ZB);
            row.fb = FieldValues(*p, kwo::NsrTable::FB);
            row.id = p->GetNSRID();
            row.sfgy = p->GetSFGY();
            row.relief = p->GetReliefFlag() ? 1 : 0;
            row.sfgd = p->GetSFGD();
            row.nsrzt = p->GetNSRZT();
        }
        return all;
    }();
    return rows;
}

// Binds `values` from parameter `first` on; the values must outlive the step.
int Bind(sqlite3_stmt* st, const std::vector<RawValue>& values, int first) {
    int at = first;
    for (const RawValue& v : values) {
        if (const auto* text = std::get_if<std::string>(&v))
            sqlite3_bind_text(st, at, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else if (const auto* number = std::get_if<sqlite3_int64>(&v))
            sqlite3_bind_int64(st, at, *number);
        else if (const auto* real = std::get_if<double>(&v))
            sqlite3_bind_double(st, at, *real);
        else
            sqlite3_bind_null(st, at);
        ++at;
    }
    return at;
}

// The payees inserted into the database file with the SQLCipher API; false with the reason in `error`.
bool RawInsertAll(const fs::path& file, std::string& error) {
    const std::vector<RawRow>& rows = RawRows();
    sqlite3* db = RawOpen(file.string());
    std::string zbParams, fbParams;
    const std::string zb = Columns(kwo::NsrTable::ZB), fb = Columns(kwo::NsrTable::FB);
    int nzb = 0, nfb = 0;
    for (const auto& d : kwo::kNsrFields)
        (d.table == kwo::NsrTable::ZB ? nzb : nfb)++;
    for (int i = 0; i <= nzb; ++i)
        zbParams += i ? ", ?" : "?";
    for (int i = 0; i < nfb + 2; ++i)
        fbParams += i ? ", ?" : "?";
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insZB =
        Prepare(db, "INSERT INTO NSRJCXXZB (" + zb + ", RZSGCYLX) VALUES (" + zbParams + ")");
    sqlite3_stmt* insFB = Prepare(
        db, "INSERT OR REPLACE INTO NSRJCXXFB (KJYWRID, NSRID, " + fb + ") VALUES (" + fbParams + ")");
    sqlite3_stmt* insBD = Prepare(db,
                                  "INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, SFCJLSGL, SFGD, SFGY, "
                                  "NSRZT, GXSJ) VALUES (?, ?, '201901', '999999', ?, ?, ?, ?, ?)");
    const std::string today = kwo::DateTime::Today().DateText();
    for (const RawRow& row : rows) {
        const int next = Bind(insZB, row.zb, 1);
        sqlite3_bind_int64(insZB, next, row.sfgy);
        Step(db, insZB);
        const std::string& id = row.id;
        sqlite3_bind_int64(insFB, 1, kAgent);
        sqlite3_bind_text(insFB, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
        Bind(insFB, row.fb, 3);
        Step(db, insFB);
        sqlite3_bind_int64(insBD, 1, kAgent);
        sqlite3_bind_text(insBD, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insBD, 3, row.relief);
        sqlite3_bind_int64(insBD, 4, row.sfgd);
        sqlite3_bind_int64(insBD, 5, row.sfgy);
        sqlite3_bind_int64(insBD, 6, row.nsrzt);
        sqlite3_bind_text(insBD, 7, today.data(), static_cast<int>(today.size()), SQLITE_STATIC);
        Step(db, insBD);
    }
    sqlite3_finalize(insZB);
    sqlite3_finalize(insFB);
    sqlite3_finalize(insBD);
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed)
        error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return committed;
}

void BM_RawInsert(benchmark::State& state) {
    for (auto _ : state) {
        NewDatabase("raw.db");
        RawRows();
        std::string error;
        const auto began = Clock::now();
        if (!RawInsertAll(Dir().dir / "raw.db", error))
            state.SkipWithError(error.c_str());
        Record(state, "raw insert", began);
    }
}

// The workbook's sheet unpacked and parsed into events, and the same payees inserted.
void BM_RawWorkbookImport(benchmark::State& state) {
    for (auto _ : state) {
        const std::string& file = PayeeWorkbook();
        NewDatabase("rawimport.db");
        RawRows();
        std::string error;
        const auto began = Clock::now();
        if (kwo::test::RawSheetEvents(file) < kPayees)
            state.SkipWithError("the workbook does not read");
        if (!RawInsertAll(Dir().dir / "rawimport.db", error))
            state.SkipWithError(error.c_str());
        Record(state, "raw workbook import", began);
    }
}

// The saved payees read the way the manager reads them (both tables joined, then the month states),
// kept in memory with an index by id and one by document, and each payee looked up in both.
void BM_RawLoadAndLookup(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = RawOpen((Dir().dir / "raw.db").string());
        const auto began = Clock::now();
        const kwo_bench::RawPayees payees = kwo_bench::RawLoadPayees(db, kAgent);
        const auto& [rows, byId, byDocument] = payees;
        size_t found = 0;
        for (int i = 0; i < kPayees; ++i) {
            auto p = Payees()->GetNsrItem(i);
            found += byId.count(p->GetNSRID()) + byDocument.count(p->GetZZLX() + "\t" + p->GetZZHM());
        }
        Record(state, "raw load and lookups", began);
        sqlite3_close(db);
        if (rows.size() != static_cast<size_t>(kPayees) || found != static_cast<size_t>(2 * kPayees))
            state.SkipWithError("a row was not found");
    }
}

BENCHMARK(BM_ManagerSave)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerLoadAndLookup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLoadAndLookup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerWorkbookImport)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWorkbookImport)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& s = Seconds();
    for (const auto& [name, seconds] : s)
        std::printf("%-22s %8.3f s\n", name.c_str(), seconds);
    const double manager = s["manager insert"] + s["manager load and lookups"];
    const double raw = s["raw insert"] + s["raw load and lookups"];
    if (manager > 0 && raw > 0)
        std::printf("insert + load and lookups: manager %.3f s, raw %.3f s, ratio %.2f (insert alone %.2f)\n",
                    manager, raw, manager / raw, s["manager insert"] / s["raw insert"]);
    Manager() = nullptr;
    Payees() = nullptr;
    return 0;
}
