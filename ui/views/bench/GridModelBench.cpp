// Sorting a grid of 100,000 payees by a column, and searching it by pinyin initials, beside std::sort
// of the same keys. The model's sorts read their keys from the rows (as a click on a header does the
// first time); the std::sort runs get them ready-made.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "framework/core/TextCodec.h"
#include "testing/BenchSupport.h"
#include "ui/views/VSTGridModel.h"
#include "ui/views/testing/TestRows.h"

namespace {

using namespace kwo;
using namespace kwo::ui;

const int kRows = kwo_bench::Scaled(100000);

struct Fixture {
    std::vector<Ref<IInterface>> rows = ui::testing::MakePayees(kRows);
    TVSTColumns columns;
    TVSTGridModel model;
    Fixture() {
        auto* name = columns.Add();
        name->PropName = "XM";
        name->SortKind = 1;
        auto* income = columns.Add();
        income->PropName = "SRE";
        income->SortKind = 0;
        model.SetRows(&rows);
        model.SetColumns(&columns);
        model.Reload();
    }
    static Fixture& Get() {
        static Fixture f;
        return f;
    }
    // A model that has read nothing yet, as after loading the rows.
    std::unique_ptr<TVSTGridModel> Fresh() {
        auto m = std::make_unique<TVSTGridModel>();
        m->SetRows(&rows);
        m->SetColumns(&columns);
        m->Reload();
        return m;
    }
};

// The model sorting `column` the first time, its keys read from the rows.
void ModelSortBy(benchmark::State& state, int column) {
    auto& f = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        auto model = f.Fresh();
        state.ResumeTiming();
        model->SortBy(column, true);
    }
}

// std::sort of the keys `keyOf` gives for each row, made before the clock runs.
template <class KeyOf>
void StdSortKeys(benchmark::State& state, KeyOf keyOf) {
    auto& f = Fixture::Get();
    std::vector<decltype(keyOf(f.model, 0))> keys;
    for (int i = 0; i < kRows; ++i)
        keys.push_back(keyOf(f.model, i));
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = keys;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_ModelSortByIncome(benchmark::State& state) {
    ModelSortBy(state, 1);
}
BENCHMARK(BM_ModelSortByIncome)->Unit(benchmark::kMillisecond);

void BM_StdSortIncomeKeys(benchmark::State& state) {
    StdSortKeys(
        state, [](TVSTGridModel& model, int row) { return PropNumber(model.CellValue(row, 1)).value_or(0); });
}
BENCHMARK(BM_StdSortIncomeKeys)->Unit(benchmark::kMillisecond);

void BM_ModelSortByName(benchmark::State& state) {
    ModelSortBy(state, 0);
}
BENCHMARK(BM_ModelSortByName)->Unit(benchmark::kMillisecond);

void BM_StdSortNameKeys(benchmark::State& state) {
    StdSortKeys(state, [](TVSTGridModel& model, int row) {
        return AsciiLower(Utf8ToGbk(PropText(model.CellValue(row, 0))).value_or(""));
    });
}
BENCHMARK(BM_StdSortNameKeys)->Unit(benchmark::kMillisecond);

// The search keys (text and pinyin initials) are read once; each query then scans them.
void BM_ModelFilterByPinyin(benchmark::State& state) {
    auto& f = Fixture::Get();
    f.model.SetFilter(QStringLiteral("zwf"), {QStringLiteral("XM")});
    for (auto _ : state) {
        f.model.SetFilter(QStringLiteral("zw"), {QStringLiteral("XM")});
        benchmark::DoNotOptimize(f.model.MatchCount());
    }
}
BENCHMARK(BM_ModelFilterByPinyin)->Unit(benchmark::kMillisecond);

// The first search, with the keys made.
void BM_ModelFilterByPinyinFirst(benchmark::State& state) {
    auto& f = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        auto model = f.Fresh();
        state.ResumeTiming();
        model->SetFilter(QStringLiteral("zw"), {QStringLiteral("XM")});
        benchmark::DoNotOptimize(model->MatchCount());
    }
}
BENCHMARK(BM_ModelFilterByPinyinFirst)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
