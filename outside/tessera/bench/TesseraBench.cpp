// 100,000 rows of 30 columns written in one transaction with bound parameters and read back, once
// through the database component and once with the SQLCipher API directly, on the same kind of file.
// Columns: 10 texts, 8 integers, 8 amounts, 4 date-times.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/services/TesseraIntf.h"
#include "testing/BenchSupport.h"

namespace {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::DateTime;

const int kRows = kwo_bench::Scaled(100'000);
constexpr int kTexts = 10, kInts = 8, kAmounts = 8, kDates = 4;
constexpr int kCols = kTexts + kInts + kAmounts + kDates;
const std::string kKey = "bench-key";

struct Data {
    std::vector<std::string> texts;  // a pool the rows pick from
    std::vector<Amount> amounts;
    std::vector<DateTime> dates;
    std::string create, insert;

    Data() {
        for (int i = 0; i < 997; ++i)
            texts.push_back("纳税人" + std::to_string(i * 7919) + "号 O'Neil");
        for (int i = 0; i < 991; ++i)
            amounts.push_back(Amount::FromUnits(int64_t{i} * 123457 - 5'000'000));
        for (int i = 0; i < 983; ++i)
            dates.push_back(DateTime::FromParts(2024, 1, 1, 8, 0, 0)->AddSeconds(int64_t{i} * 86'413));
        std::string cols, params;
        for (int c = 0; c < kCols; ++c) {
            const char* type = c < kTexts                      ? "TEXT"
                               : c < kTexts + kInts            ? "INTEGER"
                               : c < kTexts + kInts + kAmounts ? "DECIMAL(16,2)"
                                                               : "DATETIME";
            cols += (c ? ", C" : "C") + std::to_string(c) + " " + type;
            params += (c ? ", :C" : ":C") + std::to_string(c);
        }
        create = "CREATE TABLE B(" + cols + ")";
        insert = "INSERT INTO B VALUES(" + params + ")";
    }
    const std::string& Text(int row, int c) const {
        return texts[static_cast<size_t>(row * 31 + c) % texts.size()];
    }
    int64_t Int(int row, int c) const { return int64_t{row} * 1000 + c; }
    Amount Money(int row, int c) const { return amounts[static_cast<size_t>(row * 13 + c) % amounts.size()]; }
    DateTime Date(int row, int c) const { return dates[static_cast<size_t>(row + c) % dates.size()]; }
};

const Data& TheData() {
    static const Data data;
    return data;
}

class TempDir : public kwo_bench::BenchFolder {
  public:
    TempDir() : BenchFolder("tessera-bench") {}
    std::string File(const std::string& name) const { return (dir / name).string(); }
};

const TempDir& Dir() {
    static const TempDir dir;
    return dir;
}

// ---- the raw API -----------------------------------------------------------------------------------

sqlite3* RawOpen(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_key(db, kKey.data(), static_cast<int>(kKey.size()));
    sqlite3_exec(db,
                 "SELECT count(*) FROM sqlite_master; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL",
                 nullptr, nullptr, nullptr);
    return db;
}

void RawInsert(sqlite3* db, const Data& d) {
    sqlite3_exec(db, d.create.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, d.insert.c_str(), -1, &st, nullptr);
    std::string dates[kDates];
    for (int r = 0; r < kRows; ++r) {
        int c = 0;
        for (; c < kTexts; ++c) {
            const std::string& t = d.Text(r, c);
            sqlite3_bind_text(st, c + 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
        for (; c < kTexts + kInts; ++c)
            sqlite3_bind_int64(st, c + 1, d.Int(r, c));
        for (; c < kTexts + kInts + kAmounts; ++c)
            sqlite3_bind_double(st, c + 1, d.Money(r, c).ToDouble());
        for (int k = 0; c < kCols; ++c, ++k) {
            dates[k] = d.Date(r, c).DateTimeText();
            sqlite3_bind_text(st, c + 1, dates[k].data(), static_cast<int>(dates[k].size()), SQLITE_STATIC);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

int64_t RawRead(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM B", -1, &st, nullptr);
    int64_t sum = 0;
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        int c = 0;
        for (; c < kTexts; ++c) {
            std::string t(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                          static_cast<size_t>(sqlite3_column_bytes(st, c)));
            sum += static_cast<int64_t>(t.size());
        }
        for (; c < kTexts + kInts; ++c)
            sum += sqlite3_column_int64(st, c);
        for (; c < kTexts + kInts + kAmounts; ++c)
            sum += Amount::FromDouble(sqlite3_column_double(st, c)).Units();
        for (; c < kCols; ++c) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            sum += DateTime::Parse(std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, c))))
                       .value_or(DateTime())
                       .Millis();
        }
        ++rows;
    }
    sqlite3_finalize(st);
    if (rows != kRows)
        throw std::runtime_error("raw read lost rows");
    return sum;
}

// ---- the component ---------------------------------------------------------------------------------

kwo::Ref<kwo::IDBMechanism> LayerOpen(const std::string& path) {
    std::string error;
    auto db = kwo::OpenDBMechanism(path, kKey, error);
    if (!db)
        throw std::runtime_error(error);
    return db;
}

void LayerInsert(kwo::IDBMechanism* db, const Data& d) {
    auto cmd = db->NewCommand();
    if (!cmd->ExecSQL(d.create) || !db->BeginTrans())
        throw std::runtime_error(cmd->GetLastErrorText());
    cmd->SetSQL(d.insert);
    auto params = cmd->GetParams();
    for (int r = 0; r < kRows; ++r) {
        int c = 0;
        for (; c < kTexts; ++c)
            params->GetParam(c)->SetAsString(d.Text(r, c));
        for (; c < kTexts + kInts; ++c)
            params->GetParam(c)->SetAsInt64(d.Int(r, c));
        for (; c < kTexts + kInts + kAmounts; ++c)
            params->GetParam(c)->SetAsCurrency(d.Money(r, c));
        for (; c < kCols; ++c)
            params->GetParam(c)->SetAsDateTime(d.Date(r, c));
        if (!cmd->Execute())
            throw std::runtime_error(cmd->GetLastErrorText());
    }
    if (!db->CommitTrans())
        throw std::runtime_error(db->GetLastErrorText());
}

int64_t LayerRead(kwo::IDBMechanism* db) {
    auto q = db->NewQuery();
    if (!q->OpenSQL("SELECT * FROM B") || q->GetRecordCount() != kRows)
        throw std::runtime_error("layer read lost rows");
    auto fields = q->GetFields();
    int64_t sum = 0;
    for (; !q->IsEof(); q->Next()) {
        int c = 0;
        for (; c < kTexts; ++c)
            sum += static_cast<int64_t>(fields->GetField(c)->AsString().size());
        for (; c < kTexts + kInts; ++c)
            sum += fields->GetField(c)->AsInt64();
        for (; c < kTexts + kInts + kAmounts; ++c)
            sum += fields->GetField(c)->AsCurrency().Units();
        for (; c < kCols; ++c)
            sum += fields->GetField(c)->AsDateTime().Millis();
    }
    return sum;
}

// ---- the benchmarks --------------------------------------------------------------------------------

// A fresh file per iteration; opening (the key derivation) and removing it are not timed.
void BM_RawInsert(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = Dir().File("raw" + std::to_string(n++) + ".db");
        sqlite3* db = RawOpen(path);
        state.ResumeTiming();
        RawInsert(db, TheData());
        state.PauseTiming();
        sqlite3_close(db);
        fs::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LayerInsert(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = Dir().File("layer" + std::to_string(n++) + ".db");
        auto db = LayerOpen(path);
        state.ResumeTiming();
        LayerInsert(db.get(), TheData());
        state.PauseTiming();
        db = nullptr;
        fs::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Both read the same file, written once by the raw API.
const std::string& ReadFile() {
    static const std::string path = [] {
        std::string p = Dir().File("read.db");
        sqlite3* db = RawOpen(p);
        RawInsert(db, TheData());
        sqlite3_close(db);
        return p;
    }();
    return path;
}

void BM_RawRead(benchmark::State& state) {
    sqlite3* db = RawOpen(ReadFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(RawRead(db));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LayerRead(benchmark::State& state) {
    auto db = LayerOpen(ReadFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(LayerRead(db.get()));
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The whole work in one: write the rows into a fresh file, then read them back.
void BM_RawInsertAndRead(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = Dir().File("rawboth" + std::to_string(n++) + ".db");
        sqlite3* db = RawOpen(path);
        state.ResumeTiming();
        RawInsert(db, TheData());
        benchmark::DoNotOptimize(RawRead(db));
        state.PauseTiming();
        sqlite3_close(db);
        fs::remove(path);
        state.ResumeTiming();
    }
}

void BM_LayerInsertAndRead(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = Dir().File("layerboth" + std::to_string(n++) + ".db");
        auto db = LayerOpen(path);
        state.ResumeTiming();
        LayerInsert(db.get(), TheData());
        benchmark::DoNotOptimize(LayerRead(db.get()));
        state.PauseTiming();
        db = nullptr;
        fs::remove(path);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LayerInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LayerRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawInsertAndRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayerInsertAndRead)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
