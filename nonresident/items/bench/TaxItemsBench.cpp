// Non-resident rows at the size of a large agent's month, beside the plain standard means in the same
// run: 100,000 rows added to a row list and looked up by key and by payee id, beside two
// std::unordered_map tables filled and asked with the same keys; and the tax of 100,000 normal-wage
// rows (CalcTax), beside the formula dictionary's tax of the same rows' amounts (GetSeSlSskcs) alone. Each
// side runs several rounds in turn and keeps its best. Run by hand: fjm_items_bench [rows] [rounds];
// it prints both times with their ratio against its limit (the list 3 times, the calculation 2 times
// its counterpart), and scripts/bench shows them in its table.
//
// It needs the staged corehub module and resources of the build (KWO_STAGE_DIR).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "nonresident/items/FJMKinds.h"
#include "nonresident/items/TaxItems.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/BenchSupport.h"

namespace {

using kwo::Amount;
using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::PayeeId;
using kwo_bench::Seconds;

std::vector<Ref<kwo::IKWO_FJM_TaxItem>> WageRows(int count) {
    std::vector<Ref<kwo::IKWO_FJM_TaxItem>> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(kwo::TFJMKind::WJRZCGZXJ);
        row->SetKJYWRID(7);
        row->SetNSRID(PayeeId(i));
        row->SetSDYF("202406");
        row->SetSRE(Amount::FromYuan(3000 + (i * 37) % 90000));
        rows.push_back(row);
    }
    return rows;
}

// The list filled and every row found by key and by payee id; answers a checksum.
long ListRound(const std::vector<Ref<kwo::IKWO_FJM_TaxItem>>& rows, const std::vector<std::string>& keys,
               const std::vector<std::string>& ids) {
    Ref<kwo::IKWO_FJM_TaxItems> list(new kwo::TKWO_FJM_TaxItems);
    for (const auto& row : rows)
        list->AddTaxItem(row.get());
    long sum = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        sum += list->IndexOfKey(keys[i]) + list->IndexOfNSRID(ids[i]);
    return sum;
}

// The same with two plain tables of the same keys (each upper-cased once, as the list keeps them).
long MapRound(const std::vector<std::string>& keys, const std::vector<std::string>& ids) {
    std::unordered_map<std::string, int> byKey, byPayee;
    for (size_t i = 0; i < keys.size(); ++i) {
        byKey[kwo::AsciiUpper(keys[i])] = static_cast<int>(i);
        byPayee[kwo::AsciiUpper(ids[i])] = static_cast<int>(i);
    }
    long sum = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        sum += byKey.find(kwo::AsciiUpper(keys[i]))->second + byPayee.find(kwo::AsciiUpper(ids[i]))->second;
    return sum;
}

long CalcRound(const std::vector<Ref<kwo::IKWO_FJM_TaxItem>>& rows) {
    long sum = 0;
    for (const auto& row : rows) {
        Check(row->CalcTax("") == 0, [&] { return "CalcTax: " + row->GetErrorMsg(); });
        sum += row->GetYNSE().Units() % 1000;
    }
    return sum;
}

long FormulaOf(kwo::IJSGSCodeDict* formulas, Amount amount) {
    Amount tax, rate, quick;
    Check(formulas->GetSeSlSskcs("0102", tax, amount, rate, quick, "202406", "1", "") == 0, "formula");
    return tax.Units() % 1000;
}

// The formula alone on the taxable amount of each row, read from the row: both sides visit the same
// row objects, so the ratio is what the calculation adds to its formula.
long FormulaRound(kwo::IJSGSCodeDict* formulas, const std::vector<Ref<kwo::IKWO_FJM_TaxItem>>& rows) {
    long sum = 0;
    for (const auto& row : rows)
        sum += FormulaOf(formulas, Amount::Max(Amount(), row->GetSRE() - row->GetJCFY()));
    return sum;
}

// The same on the amounts gathered in one array beforehand (no row visited).
long ArrayRound(kwo::IJSGSCodeDict* formulas, const std::vector<Amount>& amounts) {
    long sum = 0;
    for (Amount amount : amounts)
        sum += FormulaOf(formulas, amount);
    return sum;
}

// The best time of `run` so far, with the largest peak of its rounds in `peakKiB`.
template <class F>
double Best(double best, long& peakKiB, F run) {
    return std::min(best, kwo_bench::WithPeak(peakKiB, [&] {
                        const auto start = Clock::now();
                        run();
                        return Seconds(start);
                    }));
}

struct Side {
    double seconds = 1e9;
    long peakKiB = 0;
};

void Report(const char* what, const std::string& path, const Side& ours, const Side& plain, double limit) {
    std::printf("%-34s %9.4f s   plain %9.4f s   %5.2fx (limit %.0fx)\n", what, ours.seconds, plain.seconds,
                ours.seconds / plain.seconds, limit);
    kwo_bench::Report(path, ours.seconds, plain.seconds, ours.peakKiB, plain.peakKiB);
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const auto dir = kwo_test::NewTestFolder("fjm-items-bench");
    Check(!dir.empty(), "folder");
    kwo_test::SetHubEnvironment(dir, "bench");
    Check(InitServiceFactory("KWOKHD"), "service library");
    kwo::IGlobalVars* hub = nullptr;
    Ref<kwo::IDBMechanism> db;
    const std::string started = kwo_test::StartHub(7, "202406", "PZB_NEW", hub, db);
    Check(started.empty(), started);

    const std::vector<Ref<kwo::IKWO_FJM_TaxItem>> rows = WageRows(count);
    std::vector<std::string> keys, ids;
    std::vector<Amount> taxable;
    for (const auto& row : rows) {
        keys.push_back(row->GetItemKey());
        ids.push_back(row->GetNSRID());
        taxable.push_back(Amount::Max(Amount(), row->GetSRE() - Amount::FromYuan(5000)));
    }
    Ref<kwo::IJSGSCodeDict> formulas = kwo::GetJSGSCodeDict();

    Side list, map, calc, formula, array;
    long sums[5] = {};
    for (int r = 0; r < rounds; ++r) {
        list.seconds = Best(list.seconds, list.peakKiB, [&] { sums[0] += ListRound(rows, keys, ids); });
        map.seconds = Best(map.seconds, map.peakKiB, [&] { sums[1] += MapRound(keys, ids); });
        calc.seconds = Best(calc.seconds, calc.peakKiB, [&] { sums[2] += CalcRound(rows); });
        formula.seconds =
            Best(formula.seconds, formula.peakKiB, [&] { sums[3] += FormulaRound(formulas.get(), rows); });
        array.seconds =
            Best(array.seconds, array.peakKiB, [&] { sums[4] += ArrayRound(formulas.get(), taxable); });
    }
    Check(sums[0] == sums[1], "the list and the tables found different rows");
    Check(sums[2] == sums[3] && sums[3] == sums[4], "CalcTax and the formula gave different taxes");
    std::printf("%d rows, best of %d rounds\n", count, rounds);
    const std::string rowsText = std::to_string(count);
    Report("add + find by key and payee id", "non-resident item list (add and find " + rowsText + " rows)",
           list, map, 3);
    Report("CalcTax of normal wages", "non-resident wage tax (CalcTax of " + rowsText + " rows)", calc,
           formula, 2);
    std::printf("%-34s %9.4f s   (the formula on an array of the amounts, for comparison)\n", "",
                array.seconds);

    formulas = nullptr;
    db = nullptr;
    UnServiceFactory();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}
