// 1,000,000 rate lookups and code-to-name translations through the dictionary interfaces, beside the
// same number of plain std::unordered_map lookups (code to name, the value copied out) in the same run.
// Run by hand: dictionaries_bench. The target is at most twice the plain lookup's time.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/dictionaries/CodeDictService.h"
#include "testing/BenchSupport.h"

namespace {

const int64_t kLookups = kwo_bench::Scaled(1'000'000);

kwo::CodeDictSources Sources() {
    kwo::CodeDictSources sources;
    sources.folder = [] { return std::filesystem::path(KWO_STAGE_DIR) / "resources" / "Dicts"; };
    sources.currentMonth = [] { return std::string("201905"); };
    return sources;
}

struct Fixture {
    kwo::Ref<kwo::TCodeDictService> service{new kwo::TCodeDictService(Sources())};
    kwo::Ref<kwo::ISDXMCodeDict> items = service->GetSDXMCodeDict();
    kwo::Ref<kwo::IJSGSCodeDict> formulas = service->GetJSGSCodeDict();
    std::vector<std::string> codes;
    std::vector<kwo::Amount> amounts;
    std::unordered_map<std::string, std::string> plain;

    Fixture() {
        for (int i = 0; i < items->GetCount(); ++i) {
            codes.push_back(items->GetCodeAt(i));
            plain.emplace(items->GetCodeAt(i), items->GetNameAt(i));
        }
        for (int i = 0; i < 1024; ++i)
            amounts.push_back(kwo::Amount::FromUnits(int64_t{i} * 1'234'567));  // 0 to about 126,000 yuan
    }
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

// One lookup an iteration, over the inputs in turn.
template <class Input, class Lookup>
void OverInputs(benchmark::State& state, const std::vector<Input>& inputs, Lookup lookup) {
    size_t i = 0;
    for (auto _ : state)
        lookup(inputs[i++ % inputs.size()]);
}

void PlainUnorderedMap(benchmark::State& state) {
    Fixture& f = Data();
    OverInputs(state, f.codes, [&f](const std::string& code) {
        auto it = f.plain.find(code);
        std::string name = it == f.plain.end() ? std::string() : it->second;
        benchmark::DoNotOptimize(name);
    });
}

void CodeToName(benchmark::State& state) {
    Fixture& f = Data();
    OverInputs(state, f.codes, [&f](const std::string& code) {
        std::string name = f.items->GetNameByCode(code);
        benchmark::DoNotOptimize(name);
    });
}

void MonthlyRateLookup(benchmark::State& state) {
    Fixture& f = Data();
    const std::string month = "201905";
    OverInputs(state, f.amounts, [&f, &month](const kwo::Amount& income) {
        kwo::Amount rate, quick;
        f.formulas->GetMonthSlSskcs(kwo::bkTaxableIncome, month, income, rate, quick);
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(quick);
    });
}

void AnnualRateLookup(benchmark::State& state) {
    Fixture& f = Data();
    const std::string month = "201905";
    OverInputs(state, f.amounts, [&f, &month](const kwo::Amount& income) {
        kwo::Amount rate, quick;
        bool ok = f.formulas->GetYearSlSskcs(kwo::bkTaxableIncome, month, income * 8, rate, quick);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(rate);
    });
}

BENCHMARK(PlainUnorderedMap)->Iterations(kLookups);
BENCHMARK(CodeToName)->Iterations(kLookups);
BENCHMARK(MonthlyRateLookup)->Iterations(kLookups);
BENCHMARK(AnnualRateLookup)->Iterations(kLookups);

}  // namespace

BENCHMARK_MAIN();
