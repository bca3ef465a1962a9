// A month's wage rows in a row list: building the list, and finding a row by its key (payee and month)
// and by payee id. A lookup should cost the same for 1,000 rows as for 100,000; a std::unordered_map of
// the same keys is the plain counterpart of the lookup by key.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "testing/BenchSupport.h"
#include "withholding/items/TaxItemGZXJ.h"
#include "withholding/items/TaxItems.h"

namespace {

using kwo_bench::PayeeId;

using namespace kwo;

Ref<IKWO_YKYJ_TaxItems> WageRows(int count) {
    Ref<IKWO_YKYJ_TaxItems> list(new TKWO_YKYJ_TaxItems);
    for (int i = 0; i < count; ++i) {
        Ref<TKWO_YKYJ_TaxItemGZXJ> row(new TKWO_YKYJ_TaxItemGZXJ);
        row->SetKJYWRID(7);
        row->SetNSRID(PayeeId(i));
        row->SetSDYF("202406");
        row->SetSDXM("0101");
        row->SetSRE(Amount::FromYuan(8000 + i % 1000));
        list->AddTaxItem(row.get());
    }
    return list;
}

// Keys to look up in a random order over the whole list (`spread` distinct keys), so that the
// processor's caches do not favour small lists; with a small spread they hold every key looked up.
std::vector<std::string> Probes(int count, bool byKey, int spread = 4096) {
    std::vector<std::string> keys;
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, count - 1);
    for (int i = 0; i < spread; ++i) {
        const std::string id = PayeeId(pick(random));
        keys.push_back(byKey ? "7_" + id + "_202406_0101" : id);
    }
    return keys;
}

void BM_BuildWageRows(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WageRows(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IndexOfKey(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ref<IKWO_YKYJ_TaxItems> list = WageRows(count);
    const std::vector<std::string> keys = Probes(count, true);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->IndexOfKey(keys[next]));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainMapIndexOfKey(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ref<IKWO_YKYJ_TaxItems> list = WageRows(count);
    std::unordered_map<std::string, int> index;
    for (int i = 0; i < count; ++i)
        index.emplace(list->GetTaxItem(i)->GetItemKey(), i);
    const std::vector<std::string> keys = Probes(count, true);
    size_t next = 0;
    for (auto _ : state) {
        const auto found = index.find(keys[next]);
        benchmark::DoNotOptimize(found == index.end() ? -1 : found->second);
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IndexOfKeyCached(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ref<IKWO_YKYJ_TaxItems> list = WageRows(count);
    const std::vector<std::string> keys = Probes(count, true, 64);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->IndexOfKey(keys[next]));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IndexOfNSRID(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ref<IKWO_YKYJ_TaxItems> list = WageRows(count);
    const std::vector<std::string> keys = Probes(count, false);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->IndexOfNSRID(keys[next]));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// A key change marks the index stale; the next lookup rebuilds it once.
void BM_LookupAfterKeyChange(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ref<IKWO_YKYJ_TaxItems> list = WageRows(count);
    Ref<IKWO_YKYJ_TaxItem> row = list->GetTaxItem(count / 2);
    int n = 0;
    for (auto _ : state) {
        row->SetSDYF(++n % 2 ? "202407" : "202406");
        benchmark::DoNotOptimize(list->IndexOfKey(row->GetItemKey()));
    }
}

BENCHMARK(BM_BuildWageRows)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexOfKey)->RangeMultiplier(10)->Range(1'000, 100'000);
BENCHMARK(BM_PlainMapIndexOfKey)->RangeMultiplier(10)->Range(1'000, 100'000);
BENCHMARK(BM_IndexOfKeyCached)->RangeMultiplier(10)->Range(1'000, 100'000);
BENCHMARK(BM_IndexOfNSRID)->RangeMultiplier(10)->Range(1'000, 100'000);
BENCHMARK(BM_LookupAfterKeyChange)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
