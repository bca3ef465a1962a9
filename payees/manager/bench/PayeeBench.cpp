// 100,000 new payees saved through the payee manager and each looked up by id and by document, beside
// the same inserts and indexed selects written with the SQLCipher API directly, in one run on the
// same kind of file (the shipped schema, encrypted). Run by hand: payee_bench; the last lines give
// the totals and their ratio.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/ravelin/Ravelin.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPayees = 100'000;
constexpr int kAgent = 1;
const std::string kKey = "payee-bench-key";

std::map<std::string, double>& Seconds() {
    static std::map<std::string, double> s;
    return s;
}

struct Folder {
    fs::path path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "payee-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("no temporary folder");
        path = tmpl;
        setenv("KWO_DATA_DIR", path.c_str(), 1);
        InitServiceFactory("KWOKHD");
    }
    ~Folder() {
        UnServiceFactory();
        fs::remove_all(path);
    }
};

Folder& Dir() {
    static Folder folder;
    return folder;
}

// A new database file with the shipped schema.
kwo::Ref<kwo::IDBMechanism> NewDatabase(const std::string& name) {
    std::string error;
    auto db = kwo::OpenDBMechanism((Dir().path / name).string(), kKey, error);
    if (!db)
        throw std::runtime_error(error);
    kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
    if (lift->Execute(std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml", db.get(), nullptr) !=
        0)
        throw std::runtime_error(lift->GetErrorMsg());
    return db;
}

kwo::Ref<kwo::TTaxNsrManager>& Manager() {
    static kwo::Ref<kwo::TTaxNsrManager> m;
    return m;
}

// The payees: valid resident identity cards, employees with a phone, job number and address.
kwo::Ref<kwo::INsrItems>& Payees() {
    static kwo::Ref<kwo::INsrItems> list;
    return list;
}

void MakePayees(kwo::ITaxNsrManager& m) {
    Payees() = m.NewNsrItems();
    const auto start = *kwo::DateTime::FromParts(2020, 1, 1);
    for (int i = 0; i < kPayees; ++i) {
        auto p = m.NewNsrItem();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%06d19900101%03d", 110000 + i / 1000, i % 1000);
        std::string first17(buf);
        p->SetZZHM(first17 + kwo::IdCardCheckChar(first17));
        p->DeriveFromProp("ZZHM");
        p->SetXM("纳税人" + std::to_string(i));
        std::snprintf(buf, sizeof buf, "G%06d", i);
        p->SetGH(buf);
        p->SetLXDH("138" + std::to_string(10'000'000 + i));
        p->SetRZSGRQ(start.AddDays(i % 365));
        p->SetLXDZ("北京市朝阳区建国路" + std::to_string(i) + "号");
        Payees()->AddNsrItem(p.get());
    }
}

void Record(benchmark::State& state, const std::string& name, Clock::time_point began) {
    const double s = std::chrono::duration<double>(Clock::now() - began).count();
    Seconds()[name] = s;
    state.SetIterationTime(s);
}

void BM_ManagerSave(benchmark::State& state) {
    for (auto _ : state) {
        auto db = NewDatabase("manager.db");
        Manager() = kwo::Ref<kwo::TTaxNsrManager>(new kwo::TTaxNsrManager);
        Manager()->SetContext(db.get(), kAgent);
        std::string params;
        Manager()->Init(params, nullptr);
        MakePayees(*Manager());
        const auto began = Clock::now();
        if (Manager()->SaveNsrItems(Payees().get(), "SAVETYPE=INSERT;", nullptr, 0) != 0)
            state.SkipWithError(Manager()->GetErrorInfo()->GetErrorMsg().c_str());
        Record(state, "manager insert", began);
    }
}

void BM_ManagerLookup(benchmark::State& state) {
    for (auto _ : state) {
        auto& m = *Manager();
        auto all = m.GetAllNsrItems();
        const auto began = Clock::now();
        size_t found = 0;
        for (int i = 0; i < kPayees; ++i) {
            auto p = Payees()->GetNsrItem(i);
            auto byId = m.FindNsrItemByNSRID(p->GetNSRID());
            const int byDoc = all->FindByDocument(p->GetZZLX(), p->GetZZHM());
            found += (byId ? 1 : 0) + (byDoc >= 0 ? 1 : 0);
        }
        Record(state, "manager lookups", began);
        if (found != 2 * kPayees)
            state.SkipWithError("a payee was not found");
    }
}

void BM_ManagerLoad(benchmark::State& state) {
    for (auto _ : state) {
        const auto began = Clock::now();
        std::string params;
        if (Manager()->Init(params, nullptr) != 0 || Manager()->GetAllNsrItems()->GetCount() != kPayees)
            state.SkipWithError("load failed");
        Record(state, "manager load (Init)", began);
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

// Binds the fields of one table from the payee, from parameter `first` on; texts must outlive the step.
int BindFields(sqlite3_stmt* st, kwo::INsrItem& p, kwo::NsrTable table, int first,
               std::vector<std::string>& keep) {
    int at = first;
    for (int i = 0; i < kwo::kNsrFieldCount; ++i) {
        const auto& d = kwo::kNsrFields[i];
        if (d.table != table)
            continue;
        const std::string text = p.GetPropTextByName(d.name);
        switch (d.kind) {
            case kwo::NsrKind::TEXT:
                keep.push_back(text);
                sqlite3_bind_text(st, at, keep.back().data(), static_cast<int>(keep.back().size()),
                                  SQLITE_STATIC);
                break;
            case kwo::NsrKind::INT:
                sqlite3_bind_int64(st, at, std::stoll(text));
                break;
            case kwo::NsrKind::MONEY:
                sqlite3_bind_double(st, at,
                                    std::get<kwo::Amount>(p.GetPropValue(p.IndexOfProp(d.name))).ToDouble());
                break;
            case kwo::NsrKind::DATE:
            case kwo::NsrKind::STAMP: {
                const auto v = std::get<kwo::DateTime>(p.GetPropValue(p.IndexOfProp(d.name)));
                if (v.IsEmptyDate()) {
                    sqlite3_bind_null(st, at);
                } else {
                    keep.push_back(d.kind == kwo::NsrKind::DATE ? v.DateText() : v.DateTimeText());
                    sqlite3_bind_text(st, at, keep.back().data(), static_cast<int>(keep.back().size()),
                                      SQLITE_STATIC);
                }
                break;
            }
        }
        ++at;
    }
    return at;
}

void BM_RawInsert(benchmark::State& state) {
    for (auto _ : state) {
        NewDatabase("raw.db");
        sqlite3* db = RawOpen((Dir().path / "raw.db").string());
        std::string zbParams, fbParams;
        const std::string zb = Columns(kwo::NsrTable::ZB), fb = Columns(kwo::NsrTable::FB);
        int nzb = 0, nfb = 0;
        for (const auto& d : kwo::kNsrFields)
            (d.table == kwo::NsrTable::ZB ? nzb : nfb)++;
        for (int i = 0; i <= nzb; ++i)
            zbParams += i ? ", ?" : "?";
        for (int i = 0; i < nfb + 2; ++i)
            fbParams += i ? ", ?" : "?";
        // The row data are read from the records before the clock starts, as the manager has them.
        std::vector<std::vector<std::string>> texts(kPayees);
        const auto began = Clock::now();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insZB =
            Prepare(db, "INSERT INTO NSRJCXXZB (" + zb + ", RZSGCYLX) VALUES (" + zbParams + ")");
        sqlite3_stmt* insFB = Prepare(
            db, "INSERT OR REPLACE INTO NSRJCXXFB (KJYWRID, NSRID, " + fb + ") VALUES (" + fbParams + ")");
        sqlite3_stmt* insBD =
            Prepare(db,
                    "INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, SFCJLSGL, SFGD, SFGY, "
                    "NSRZT, GXSJ) VALUES (?, ?, '201901', '999999', ?, ?, ?, ?, ?)");
        const std::string today = kwo::DateTime::Today().DateText();
        for (int i = 0; i < kPayees; ++i) {
            auto p = Payees()->GetNsrItem(i);
            auto& keep = texts[static_cast<size_t>(i)];
            keep.reserve(100);
            const int next = BindFields(insZB, *p, kwo::NsrTable::ZB, 1, keep);
            sqlite3_bind_int64(insZB, next, p->GetSFGY());
            Step(db, insZB);
            const std::string& id = keep[0];  // NSRID is the first text
            sqlite3_bind_int64(insFB, 1, kAgent);
            sqlite3_bind_text(insFB, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
            BindFields(insFB, *p, kwo::NsrTable::FB, 3, keep);
            Step(db, insFB);
            sqlite3_bind_int64(insBD, 1, kAgent);
            sqlite3_bind_text(insBD, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insBD, 3, p->GetReliefFlag() ? 1 : 0);
            sqlite3_bind_int64(insBD, 4, p->GetSFGD());
            sqlite3_bind_int64(insBD, 5, p->GetSFGY());
            sqlite3_bind_int64(insBD, 6, p->GetNSRZT());
            sqlite3_bind_text(insBD, 7, today.data(), static_cast<int>(today.size()), SQLITE_STATIC);
            Step(db, insBD);
        }
        sqlite3_finalize(insZB);
        sqlite3_finalize(insFB);
        sqlite3_finalize(insBD);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        Record(state, "raw insert", began);
        sqlite3_close(db);
    }
}

// Reads the whole row the statement found, as a lookup that hands out a payee would.
size_t ReadRow(sqlite3_stmt* st) {
    size_t bytes = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            bytes += std::string(text ? text : "").size() + 1;
        }
    sqlite3_reset(st);
    return bytes;
}

void BM_RawLookup(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = RawOpen((Dir().path / "raw.db").string());
        const std::string cols = Columns(kwo::NsrTable::ZB);
        std::vector<std::pair<std::string, std::string>> keys;
        for (int i = 0; i < kPayees; ++i) {
            auto p = Payees()->GetNsrItem(i);
            keys.emplace_back(p->GetNSRID(), p->GetZZHM());
        }
        const auto began = Clock::now();
        sqlite3_stmt* byId =
            Prepare(db, "SELECT " + cols + " FROM NSRJCXXZB WHERE KJYWRID = ? AND NSRID = ?");
        sqlite3_stmt* byDoc =
            Prepare(db, "SELECT " + cols + " FROM NSRJCXXZB WHERE KJYWRID = ? AND ZZLX = ? AND ZZHM = ?");
        size_t found = 0;
        for (const auto& [id, zzhm] : keys) {
            sqlite3_bind_int64(byId, 1, kAgent);
            sqlite3_bind_text(byId, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
            found += ReadRow(byId) ? 1 : 0;
            sqlite3_bind_int64(byDoc, 1, kAgent);
            sqlite3_bind_text(byDoc, 2, "201", 3, SQLITE_STATIC);
            sqlite3_bind_text(byDoc, 3, zzhm.data(), static_cast<int>(zzhm.size()), SQLITE_STATIC);
            found += ReadRow(byDoc) ? 1 : 0;
        }
        sqlite3_finalize(byId);
        sqlite3_finalize(byDoc);
        Record(state, "raw lookups", began);
        sqlite3_close(db);
        if (found != 2 * kPayees)
            state.SkipWithError("a row was not found");
    }
}

BENCHMARK(BM_ManagerSave)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerLookup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLookup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& s = Seconds();
    for (const auto& [name, seconds] : s)
        std::printf("%-22s %8.3f s\n", name.c_str(), seconds);
    const double manager = s["manager insert"] + s["manager lookups"];
    const double raw = s["raw insert"] + s["raw lookups"];
    if (raw > 0)
        std::printf("insert + lookups: manager %.3f s, raw %.3f s, ratio %.2f (insert alone %.2f)\n", manager,
                    raw, manager / raw, s["manager insert"] / s["raw insert"]);
    Manager() = nullptr;
    Payees() = nullptr;
    return 0;
}
