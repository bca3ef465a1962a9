/*
 * Checks the summary row: the quick deduction and tax due that Calc sets, the key, the messages of
 * Verify and the copy of its sub-records. Most tests start from one row that passes the checks and
 * change only what the case is about, so the messages they expect come from that change alone.
 * Verify returns 0 with no message, 1 when there are only hints and -1 as soon as there is an
 * error.
 */
#include <gmock/gmock.h>

#include <functional>

#include "withholding/items/tests/ItemsFixture.h"

namespace ykyj_test {
namespace {

using namespace kwo;
using ::testing::ElementsAre;

// A summary row that passes every check.
Ref<TKWO_YKYJ_TaxItemHZXM> Summary(const std::string& sdxm, const char* sl = "20") {
    // The amounts fit each other: the tax 1000 is below the taxable income 5000, and the
    // cumulative deduction 30000 is six times the monthly 5000. Changing one of them here can add
    // messages to many cases of the checks below.
    Ref<TKWO_YKYJ_TaxItemHZXM> row(new TKWO_YKYJ_TaxItemHZXM);
    row->SetKJYWRID(7);
    row->SetSDXM(sdxm);
    row->SetSDYF("202406");
    row->SetSRE(A("10000"));
    row->SetLJJCFY(A("30000"));
    row->SetYNSSDE(A("5000"));
    row->SetYNSE(A("1000"));
    row->SetSL(A(sl));
    return row;
}

TEST_F(ItemsTest, SummaryRowQuickDeductionByRateGroup) {
    struct Case {
        const char* sdxm;
        const char* sl;
        // What the row holds before Calc. It shows whether Calc wrote the field: 0601 goes from 5
        // to 0, while 0902 keeps its 5.
        const char* before;
        const char* expected;
    } cases[] = {
        {"0101", "20", "1", "16920"}, {"0101", "22", "1", "0"},   {"0111", "45", "0", "181920"},
        {"0103", "45", "1", "15160"}, {"0110", "10", "0", "210"}, {"0401", "40", "1", "7000"},
        {"0499", "30", "0", "2000"},  {"0501", "20", "5", "0"},   {"0601", "3", "5", "0"},
        {"0902", "20", "5", "5"},     {"0402", "20.5", "1", "0"},
    };
    for (const Case& c : cases) {
        auto row = Summary(c.sdxm, c.sl);
        row->SetSSKCS(A(c.before));
        row->Calc("");
        EXPECT_EQ(row->GetSSKCS(), A(c.expected)) << c.sdxm << " " << c.sl;
    }
    // The tax due is the tax less the reduction and the tax already withheld, but not below zero:
    // 100 - 30 - 80 gives 0, and 100 - 30 - 20.5 gives 49.5.
    auto row = Summary("0101");
    row->SetYNSE(A("100"));
    row->SetJMSE(A("30"));
    row->SetYKJSE(A("80"));
    row->Calc("");
    EXPECT_EQ(row->GetYBTSE(), Amount());
    row->SetYKJSE(A("20.5"));
    row->Calc("");
    EXPECT_EQ(row->GetYBTSE(), A("49.5"));
}

// The quick deductions are the formula dictionary's tables: a dictionary whose annual table differs
// (the 10 % band's quick deduction 2,000, a 50 % band above) and whose labour table has no 40 % band is
// what the rows follow.
TEST_F(ItemsTest, SummaryRowQuickDeductionFollowsTheDictionarysTables) {
    auto y = [](int64_t yuan) { return Amount::FromYuan(yuan); };
    // Each pair is a rate in percent and its quick deduction. A rate without a band gives 0, as 20
    // does for 0101 under this table, and 0103 keeps 15160 because its own table is not replaced.
    dicts_->SetTableRates("YEAR", {{y(3), y(0)}, {y(10), y(2000)}, {y(50), y(99999)}});
    dicts_->SetTableRates("LWBC", {{y(20), y(0)}, {y(30), y(1500)}});
    dicts_->SetItemSL("0601", *Amount::Parse("0.1"));
    struct Case {
        const char* sdxm;
        const char* sl;
        const char* expected;
    } cases[] = {
        {"0101", "10", "2000"}, {"0101", "50", "99999"}, {"0101", "20", "0"},     {"0402", "50", "99999"},
        {"0401", "30", "1500"}, {"0401", "40", "0"},     {"0103", "45", "15160"},
    };
    for (const Case& c : cases) {
        auto row = Summary(c.sdxm, c.sl);
        // Starting from 1 shows that an expected 0 was written by Calc and not just left there.
        row->SetSSKCS(A("1"));
        row->Calc("");
        EXPECT_EQ(row->GetSSKCS(), A(c.expected)) << c.sdxm << " " << c.sl;
    }
}

TEST_F(ItemsTest, SummaryRowKeyCarriesTheShortestRate) {
    // The key joins agent, rate, month and item. Trailing zeros of the rate are dropped, so 2.50
    // and 2.5 give the same key.
    EXPECT_EQ(Summary("0101", "20")->GetItemKey(), "7_20_202406_0101");
    EXPECT_EQ(Summary("0101", "2.50")->GetItemKey(), "7_2.5_202406_0101");
    EXPECT_EQ(Summary("0101", "3")->GetItemKey(), "7_3_202406_0101");
    auto row = Summary("0101");
    EXPECT_EQ(row->GetYJCFY(), A("5000"));
    EXPECT_EQ(row->GetBQQTKC()->GetJCFY(), A("5000"));
    // The record holds the basic deduction but is not told to count it in its total.
    EXPECT_FALSE(row->GetBQQTKC()->GetTJJCFY());
}

TEST_F(ItemsTest, SummaryRowChecks) {
    struct Case {
        const char* name;
        const char* sdxm;
        std::function<void(TKWO_YKYJ_TaxItemHZXM&)> change;
        std::vector<std::string> expected;
        int result;
    } cases[] = {
        {"clean", "0101", [](auto&) {}, {}, 0},
        {"wage income 0",
         "0101",
         [](auto& r) {
             // Taxable income and tax go to zero together with the income; a tax left at 1000
             // would exceed the taxable income and add an error of its own.
             r.SetSRE(Amount());
             r.SetYNSSDE(Amount());
             r.SetYNSE(Amount());
         },
         {},
         0},
        {"author income 0",
         "0501",
         [](auto& r) {
             r.SetSRE(Amount());
             r.SetYNSSDE(Amount());
             r.SetYNSE(Amount());
         },
         {"Error|SRE|收入不能小于等于零，请检查。"},
         -1},
        {"deduction 15000", "0101", [](auto& r) { r.SetLJJCFY(A("15000")); }, {}, 0},
        {"deduction 12000",
         "0101",
         [](auto& r) { r.SetLJJCFY(A("12000")); },
         {"Error|LJJCFY|累计减除费用只能为0或5000的倍数。"},
         -1},
        {"deduction 15000.50",
         "0101",
         [](auto& r) { r.SetLJJCFY(A("15000.50")); },
         {"Error|LJJCFY|累计减除费用只能为0或5000的倍数。"},
         -1},
        {"deduction 0",
         "0101",
         [](auto& r) { r.SetLJJCFY(Amount()); },
         {"Error|LJJCFY|累计减除费用不能小于月减除费用。"},
         -1},
        {"no monthly deduction",
         "0101",
         [](auto& r) {
             // With no monthly deduction to reach, a cumulative deduction of 0 passes, unlike in
             // the case before.
             r.SetLJJCFY(Amount());
             r.SetYJCFY(Amount());
         },
         {},
         0},
        {"commission other within a quarter",
         "0402",
         [](auto& r) {
             // The bound is a quarter of the income less the fee: (10000 - 2000) / 4 = 2000.
             // Exactly 2000 is still a hint; one cent more, in the next case, is an error.
             r.SetFY(A("2000"));
             r.GetBQQTKC()->SetQT(A("2000"));
         },
         {"Hint|BZ|根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。"},
         1},
        {"commission other above a quarter",
         "0402",
         [](auto& r) {
             r.SetFY(A("2000"));
             r.GetBQQTKC()->SetQT(A("2000.01"));
         },
         {"Error|BZ|根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。"},
         -1},
        {"an earlier error stays an error beside the hint",
         "0402",
         [](auto& r) {
             // A unit is a ten-thousandth of a yuan, so this is an income of 10^13 yuan. The later
             // hint neither removes this error nor softens the result.
             r.SetSRE(Amount::FromUnits(100'000'000'000'000'000));
             r.GetBQQTKC()->SetQT(A("1"));
         },
         {"Error|SRE|项目[收入]数据超过了最大范围，请检查！",
          "Hint|BZ|根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。"},
         -1},
        {"rate that rounds to 0",
         "0101",
         [](auto& r) { r.SetSL(A("0.001")); },
         {"Error|SL|税率/预扣率不能为空。"},
         -1},
        {"fee above income",
         "0101",
         [](auto& r) { r.SetFY(A("10000.01")); },
         {"Error|FY|本期费用不能大于本期收入。", "Error|FY|费用合计不能大于收入合计。"},
         -1},
        {"tax above the taxable income",
         "0101",
         [](auto& r) { r.SetYNSE(A("5000.01")); },
         {"Error|YNSE|应纳税额不能大于应纳税所得额。"},
         -1},
        {"withheld above the tax",
         "0101",
         [](auto& r) { r.SetYKJSE(A("1000.01")); },
         {"Error|YKJSE|已扣缴税额不能大于应纳税额。"},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = Summary(c.sdxm);
        c.change(*row);
        EXPECT_EQ(row->Verify(""), c.result);
        // The whole list is compared, so the order of the messages counts as well as their text.
        EXPECT_EQ(Messages(row.get()), c.expected);
    }
}

TEST_F(ItemsTest, SummaryRowCopiesItsSubRecordsExactly) {
    auto source = Summary("0101");
    // Four decimals are used so that a copy made through two-decimal text would show.
    source->GetBQZXKC()->SetZFGJJ(A("1.2345"));
    source->GetLJZXFJKC()->SetSYLRZC(A("2000.0001"));
    source->GetBQQTKC()->SetYXKCDSF(A("3.3333"));
    source->SetLJSRE(A("7.7777"));
    Ref<TKWO_YKYJ_TaxItemHZXM> target(new TKWO_YKYJ_TaxItemHZXM);
    target->AssignFrom(source.get());
    EXPECT_EQ(target->GetBQZXKC()->GetZFGJJ(), A("1.2345"));
    EXPECT_EQ(target->GetLJZXFJKC()->GetSYLRZC(), A("2000.0001"));
    EXPECT_EQ(target->GetBQQTKC()->GetYXKCDSF(), A("3.3333"));
    EXPECT_EQ(target->GetLJSRE(), A("7.7777"));
    EXPECT_EQ(target->GetItemKey(), source->GetItemKey());
    EXPECT_EQ(target->GetQTJE(), Amount());
}

}  // namespace
}  // namespace ykyj_test
