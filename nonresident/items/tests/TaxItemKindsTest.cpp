// The tax of each kind with the figures of the law: a table of rows, each with its entered values and
// the amounts its calculation must give.

#include "declaring/testing/ChangedDicts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "nonresident/items/TaxItemQNJ.h"
#include "nonresident/items/tests/FJMFixture.h"

namespace fjm_test {
namespace {

using kwo::TFJMKind;
using Values = std::vector<std::pair<std::string, std::string>>;

struct CalcCase {
    const char* name;
    TFJMKind kind;
    const char* sre;
    Values entered;       // set in this order after the row is made
    const char* params;   // the text CalcTax gets
    Values expected;      // amounts with all their decimals
    bool adjust = false;  // AdjustData before the calculation
};

// A case is shown by its name: its bytes would put addresses into the test's listed name.
void PrintTo(const CalcCase& c, std::ostream* os) {
    *os << c.name;
}

class KindCalc : public FJMTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(KindCalc, GivesTheLawsFigures) {
    const CalcCase& c = GetParam();
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(c.kind, c.sre, kMonth, 21);
    for (const auto& [prop, value] : c.entered)
        Set(row.get(), prop, value);
    if (c.adjust) {
        EXPECT_EQ(row->AdjustData(), 0);
    }
    ASSERT_EQ(row->CalcTax(c.params), 0) << row->GetErrorMsg();
    for (const auto& [prop, value] : c.expected)
        EXPECT_EQ(Get(row.get(), prop), A(value.c_str())) << prop;
    // Every amount is recomputed from the entered ones: a second run gives the same.
    const std::string first = row->GetPropTextByName("YNSE") + row->GetPropTextByName("YBTSE");
    ASSERT_EQ(row->CalcTax(c.params), 0);
    EXPECT_EQ(row->GetPropTextByName("YNSE") + row->GetPropTextByName("YBTSE"), first);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindCalc,
    ::testing::Values(
        CalcCase{"Wages",
                 TFJMKind::WJRZCGZXJ,
                 "20000",
                 {},
                 "",
                 {{"JCFY", "5000"},
                  {"YNSSDE", "15000"},
                  {"SL", "20"},
                  {"SSKCS", "1410"},
                  {"YNSE", "1590"},
                  {"YINGKJSE", "1590"},
                  {"YBTSE", "1590"},
                  {"KCJJCXMHJ", "5000"}}},
        CalcCase{"WagesBelowTheDeduction",
                 TFJMKind::WJRZCGZXJ,
                 "4000",
                 {{"JMSE", "10"}},
                 "",
                 {{"YNSSDE", "0"}, {"YNSE", "0"}, {"YINGKJSE", "-10"}, {"YBTSE", "0"}}},
        CalcCase{"WagesAtTheFirstBandsTop",
                 TFJMKind::WJRZCGZXJ,
                 "8000",
                 {},
                 "",
                 {{"YNSSDE", "3000"}, {"SL", "3"}, {"SSKCS", "0"}, {"YNSE", "90"}}},
        CalcCase{"WagesOneCentAbove",
                 TFJMKind::WJRZCGZXJ,
                 "8000.01",
                 {},
                 "",
                 {{"YNSSDE", "3000.01"}, {"SL", "10"}, {"SSKCS", "210"}, {"YNSE", "90"}}},
        CalcCase{"SeveralMonthsBonus",
                 TFJMKind::WJRYSYJJ,
                 "60000",
                 {},
                 "",
                 {{"YNSSDE", "60000"}, {"SL", "10"}, {"SSKCS", "210"}, {"YNSE", "4740"}, {"YBTSE", "4740"}}},
        CalcCase{
            "Compensation",
            TFJMKind::JCLDHTYCXBC,
            "200000",
            {{"MSSD", "150000"}},
            "",
            {{"YNSSDE", "50000"}, {"SL", "10"}, {"SSKCS", "2520"}, {"YNSE", "2480"}, {"YINGKJSE", "2480"}}},
        CalcCase{
            "EquityIncentive",
            TFJMKind::GPQQXQSR,
            "30000",
            {{"LJXQSR", "30000"}},
            "",
            {{"YNSSDE", "60000"}, {"BCYNSSDE", "30000"}, {"SL", "10"}, {"SSKCS", "210"}, {"YNSE", "4740"}}},
        CalcCase{"OrdinaryLabour",
                 TFJMKind::LWBC,
                 "10000",
                 {{"SDXM", "0401"}, {"YXKCSF", "50"}},
                 "",
                 {{"FY", "2000"}, {"YXKCSF", "0"}, {"YNSSDE", "8000"}, {"SL", "10"}, {"YNSE", "590"}}},
        CalcCase{
            "InsuranceCommission",
            TFJMKind::LWBC,
            "10000",
            {{"SDXM", "0402"}, {"YXKCSF", "100"}},
            "",
            {{"FY", "2000"}, {"ZYCB", "2000"}, {"SQKCXMHJ", "2100"}, {"YNSSDE", "5900"}, {"YNSE", "380"}}},
        CalcCase{"AuthorAfterAnIncomeChange",
                 TFJMKind::GCSD,
                 "10000",
                 {{"MSSD", "3000"}},
                 "COL_USERCHANGE=SRE;",
                 {{"FY", "2000"}, {"MSSD", "2400"}, {"YNSSDE", "5600"}, {"YNSE", "350"}}},
        CalcCase{"AuthorKeepsALargerExemption",
                 TFJMKind::GCSD,
                 "10000",
                 {{"MSSD", "3000"}},
                 "COL_USERCHANGE=BZ;",
                 {{"MSSD", "3000"}, {"YNSSDE", "5000"}}},
        CalcCase{"AuthorExemptionAboveTheIncome",
                 TFJMKind::GCSD,
                 "10000",
                 {{"MSSD", "9000"}},
                 "",
                 {{"MSSD", "2400"}}},
        CalcCase{"RoyaltiesAtATreatyRate",
                 TFJMKind::TXQSYFSD,
                 "100000",
                 {{"XDSL", "10"}, {"JMSE", "1"}},
                 "",
                 {{"FY", "20000"}, {"YNSSDE", "80000"}, {"SL", "35"}, {"YNSE", "20840"}, {"JMSE", "12840"}}},
        CalcCase{"RoyaltiesWhoseTreatyRateGivesNoRelief",
                 TFJMKind::TXQSYFSD,
                 "10000",
                 {{"XDSL", "10"}},
                 "",
                 {{"YNSSDE", "8000"}, {"YNSE", "590"}, {"JMSE", "0"}}},
        CalcCase{"RoyaltiesWithoutTreaty",
                 TFJMKind::TXQSYFSD,
                 "10000",
                 {{"JMSE", "5"}},
                 "",
                 {{"YNSE", "590"}, {"JMSE", "0"}}},
        CalcCase{"Lease",
                 TFJMKind::CCZL,
                 "4000",
                 {},
                 "",
                 {{"JCFY", "800"}, {"YNSSDE", "3200"}, {"SL", "20"}, {"YNSE", "640"}}},
        CalcCase{"LeaseOneCentAbove",
                 TFJMKind::CCZL,
                 "4000.01",
                 {},
                 "",
                 {{"JCFY", "800.002"}, {"YNSSDE", "3200.008"}, {"YNSE", "640"}}},
        CalcCase{"SmallLease", TFJMKind::CCZL, "500", {}, "", {{"YNSSDE", "0"}, {"YNSE", "0"}}},
        CalcCase{"DividendsAtHalf",
                 TFJMKind::LGH,
                 "10000",
                 {{"SDXM", "0702"}, {"JJBL", "50"}},
                 "",
                 {{"YNSSDE", "5000"}, {"YNSE", "1000"}, {"JMSE", "0"}}},
        CalcCase{"DividendsAtATreatyRate",
                 TFJMKind::LGH,
                 "10000",
                 {{"SDXM", "0702"}, {"JJBL", "50"}, {"XDSL", "10"}},
                 "",
                 {{"YNSE", "1000"}, {"JMSE", "500"}, {"YINGKJSE", "500"}}},
        CalcCase{"OtherInterestIsTaxedWhole",
                 TFJMKind::LGH,
                 "10000",
                 {{"SDXM", "0799"}, {"JJBL", "50"}, {"SL", "10"}},
                 "",
                 {{"JJBL", "100"}, {"YNSSDE", "10000"}, {"SL", "20"}, {"YNSE", "2000"}}},
        CalcCase{"RefundOfClassifiedIncome",
                 TFJMKind::LGH,
                 "100",
                 {{"YKJSE", "30"}},
                 "",
                 {{"YNSE", "20"}, {"YINGKJSE", "20"}, {"YBTSE", "-10"}}},
        CalcCase{"AuctionWithoutCertificate",
                 TFJMKind::PMSD,
                 "10000",
                 {{"SL", "20"}, {"QT", "50"}},
                 "",
                 {{"SL", "3"}, {"QT", "0"}, {"YNSSDE", "10000"}, {"YNSE", "300"}},
                 true},
        CalcCase{"AuctionWithCertificate",
                 TFJMKind::PMSD,
                 "10000",
                 {{"SFTGCCYZPZ", "1"}, {"CCYZ", "6000"}, {"YXKCSF", "500"}},
                 "",
                 {{"SL", "20"}, {"SQKCXMHJ", "6500"}, {"YNSSDE", "3500"}, {"YNSE", "700"}},
                 true},
        CalcCase{"EquityTransfer",
                 TFJMKind::GQZR,
                 "10000",
                 {{"QT", "100"}, {"TZDK", "200"}},
                 "",
                 {{"QTHJ", "300"}, {"MSXMHJ", "300"}, {"YNSSDE", "9700"}, {"SL", "20"}, {"YNSE", "1940"}}},
        CalcCase{"PropertyTransfer",
                 TFJMKind::CCZR,
                 "10000",
                 {{"CCYZ", "4000"}, {"YXKCSF", "100"}},
                 "",
                 {{"SQKCXMHJ", "4100"}, {"YNSSDE", "5900"}, {"YNSE", "1180"}}},
        CalcCase{"TransferAtALoss",
                 TFJMKind::CCZR,
                 "10000",
                 {{"CCYZ", "12000"}},
                 "",
                 {{"YNSSDE", "0"}, {"YNSE", "0"}, {"YINGKJSE", "0"}}},
        CalcCase{"IncidentalIncomeOfAnyItem",
                 TFJMKind::ORSD,
                 "10000",
                 {{"SDXM", "1002"}},
                 "",
                 {{"YNSSDE", "10000"}, {"SL", "20"}, {"YNSE", "2000"}}}),
    [](const ::testing::TestParamInfo<CalcCase>& p) { return std::string(p.param.name); });

TEST_F(FJMTest, EveryKindsItemHasATaxBeforeAndAfterOctober2017) {
    Ref<kwo::IJSGSCodeDict> formulas = kwo::GetJSGSCodeDict();
    std::vector<std::string> items{"0101"};
    for (const kwo::FJMKindInfo& kind : kwo::FJMKinds())
        items.push_back(kind.sdxm);
    for (const std::string& item : items)
        for (const char* month : {"201709", "201710", kMonth}) {
            Amount tax, rate, quick;
            EXPECT_EQ(formulas->GetSeSlSskcs(item, tax, A("10000"), rate, quick, month, "1", ""), 0)
                << item << " " << month << ": " << formulas->GetErrorInfo()->GetErrorMsg();
            EXPECT_GT(rate, Amount()) << item << " " << month;
        }
}

// The expense standards are the dictionary's of the row's month: a changed dictionary with 1,000 on a
// lease up to 5,000, else 25 %, commissions' costs of 30 % and 40 % of author's remuneration untaxed
// from June holds in June, while May keeps the law's 800 up to 4,000, else 20 %, 25 % and 30 %.
TEST_F(FJMTest, TheExpensesFollowADictionaryWhoseStandardsDiffer) {
    kwo_test::ChangeDict(dir_ / "resources", "ZHCS.txt", [](std::string text) {
        for (auto [key, value] : {std::pair{"DEJCFY", "1000"},
                                  {"DEJCFYSX", "5000"},
                                  {"DLJCFYBL", "0.25"},
                                  {"ZYCBBL", "0.3"},
                                  {"GCSDMSBL", "0.4"}})
            text = kwo_test::StandardFrom(text, key, kMonth, value);
        return text;
    });
    struct Standards {
        int64_t fixed, upTo, rate, costs, untaxed;  // units of 1/10,000 yuan; hundredths of a percent
    };
    const Standards law{8'000'000, 40'000'000, 2000, 2500, 3000},
        later{10'000'000, 50'000'000, 2500, 3000, 4000};
    auto units = [](int64_t u) { return Amount::FromUnits(u); };
    // A share to four decimals, and to the cent, half up.
    auto exact = [](int64_t u, int64_t rate) { return (u * rate + 5000) / 10000; };
    auto cent = [](int64_t u, int64_t rate) { return (u * rate + 500'000) / 1'000'000 * 100; };
    struct Case {
        const char* month;
        const char* sre;
    };
    for (const Case& c : {Case{"202405", "3000"},
                          {"202405", "4000.01"},
                          {"202405", "10000"},
                          {kMonth, "3000"},
                          {kMonth, "5000"},
                          {kMonth, "5000.01"},
                          {kMonth, "10000.05"}}) {
        SCOPED_TRACE(std::string(c.month) + " " + c.sre);
        const Standards& s = std::string(c.month) < kMonth ? law : later;
        const int64_t income = A(c.sre).Units();

        Ref<kwo::IKWO_FJM_TaxItem> lease = Row(TFJMKind::CCZL, c.sre, c.month);
        ASSERT_EQ(lease->CalcTax(""), 0) << lease->GetErrorMsg();
        EXPECT_EQ(Get(lease.get(), "JCFY"), units(income > s.upTo ? exact(income, s.rate) : s.fixed));

        Ref<kwo::IKWO_FJM_TaxItem> agent = Row(TFJMKind::LWBC, c.sre, c.month, 21);
        Set(agent.get(), "SDXM", "0402");
        ASSERT_EQ(agent->CalcTax(""), 0) << agent->GetErrorMsg();
        const int64_t fee = cent(income, s.rate);
        EXPECT_EQ(Get(agent.get(), "FY"), units(fee));
        EXPECT_EQ(Get(agent.get(), "ZYCB"), units(cent(income - fee, s.costs)));

        Ref<kwo::IKWO_FJM_TaxItem> author = Row(TFJMKind::GCSD, c.sre, c.month);
        ASSERT_EQ(author->CalcTax("COL_USERCHANGE=SRE;"), 0) << author->GetErrorMsg();
        EXPECT_EQ(Get(author.get(), "FY"), units(fee));
        EXPECT_EQ(Get(author.get(), "MSSD"), units(cent(income - fee, s.untaxed)));
    }
}

// The rates of a row are the formulas' of its month: a lease and interest at the law's 20 % in May, at
// 25 % and 15 % from June in a changed formula file; an auction's deemed rates are the composite
// parameters' (3 % and 2 % by law, 4 % and 1 % from June), its rate with a voucher the item's.
TEST_F(FJMTest, TheRatesFollowTheDictionaries) {
    kwo_test::ChangeDict(dir_ / "resources", "JSGS.formula", [](std::string text) {
        text = kwo_test::ItemRateFrom(text, "item 0601,0803", kMonth, "25");
        return kwo_test::ItemRateFrom(
            text, "item 0701,0702,0703,0799,0904,0905,0906,0999,1001,1002,1003,1004,1005,1006,1099,9901",
            kMonth, "15");
    });
    kwo_test::ChangeDict(dir_ / "resources", "ZHCS.txt", [](std::string text) {
        text = kwo_test::StandardFrom(text, "PMHDZSL", kMonth, "0.04");
        return kwo_test::StandardFrom(text, "HLWWHDZSL", kMonth, "0.01");
    });
    struct Case {
        const char* month;
        TFJMKind kind;
        int64_t taxable;  // yuan, of an income of 10,000
        int64_t rate;     // percent
    };
    for (const Case& c : {Case{"202405", TFJMKind::CCZL, 10000 - 10000 / 5, 20},
                          {kMonth, TFJMKind::CCZL, 10000 - 10000 / 5, 25},
                          {"202405", TFJMKind::LGH, 10000, 20},
                          {kMonth, TFJMKind::LGH, 10000, 15},
                          {"202405", TFJMKind::ORSD, 10000, 20},
                          {kMonth, TFJMKind::ORSD, 10000, 15}}) {
        SCOPED_TRACE(std::string(c.month) + " " + kwo::FJMKindOf(c.kind).name);
        Ref<kwo::IKWO_FJM_TaxItem> row = Row(c.kind, "10000", c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
        EXPECT_EQ(Get(row.get(), "YNSSDE"), Amount::FromYuan(c.taxable));
        EXPECT_EQ(Get(row.get(), "SL"), Amount::FromYuan(c.rate));
        EXPECT_EQ(Get(row.get(), "YNSE"), Amount::FromYuan(c.taxable * c.rate / 100));
    }
    for (auto [month, choices] :
         {std::pair{"202405", "3.00\r\n2.00\r\n20.00"}, {kMonth, "4.00\r\n1.00\r\n15.00"}}) {
        Ref<kwo::IKWO_FJM_TaxItem> auction = Row(TFJMKind::PMSD, "10000", month);
        std::string list;
        int index = -1;
        ASSERT_EQ(auction->GetSLList(list, index), 0);
        EXPECT_EQ(list, choices) << month;
    }
}

TEST_F(FJMTest, CompensationWithoutPayeeIsNotComputed) {
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::JCLDHTYCXBC, "200000");
    row->SetNsr(nullptr);
    EXPECT_EQ(row->CalcTax(""), -1);
    EXPECT_EQ(row->GetSREHS(), Amount());
    std::string list;
    ASSERT_EQ(kwo::Query<kwo::IKWO_FJM_TaxItemJCLDHTYCXBC>(row)->GetSJGZNXSList(list), 0);
    EXPECT_EQ(list.rfind("－请选择－,0.50,1.00,1.50,", 0), 0u) << list;
    EXPECT_EQ(list.substr(list.size() - 12), ",11.50,12.00");
}

TEST_F(FJMTest, LabourRowsOfOneItemAndMonthAreKeyedByTheirIdCommissionsByThePayee) {
    Ref<kwo::IKWO_FJM_TaxItem> a = Row(TFJMKind::LWBC, "1");
    Ref<kwo::IKWO_FJM_TaxItem> b = Row(TFJMKind::LWBC, "1");
    EXPECT_NE(a->GetItemKey(), b->GetItemKey());
    EXPECT_EQ(a->GetItemKey(), a->GetWYID());
    a->SetSDXM("0402");
    b->SetSDXM("0402");
    EXPECT_EQ(a->GetItemKey(), "7_P1_202406_0402");
    EXPECT_EQ(a->GetItemKey(), b->GetItemKey());
    EXPECT_EQ(Row(TFJMKind::GCSD, "1")->GetItemKey().find('_'), std::string::npos);
    EXPECT_EQ(Row(TFJMKind::LGH, "1")->GetItemKey(), "7_P1_202406_0701");
}

TEST_F(FJMTest, TheRuralCreditCooperativesDividendsAreHalvedWhenTheSettingSaysSo) {
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::LGH, "10000");
    Ref<kwo::IKWO_FJM_TaxItemLGH> lgh = kwo::Query<kwo::IKWO_FJM_TaxItemLGH>(row);
    lgh->SetNCXYS(true);
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetYNSSDE(), A("10000"));  // NCXYSJB is off by default

    // The cooperative is also known by its pseudo payee.
    Ref<kwo::INsrItem> coop = Payee("50_NCXYS0000000000");
    coop->SetZZLX("50");
    coop->SetZZHM("NCXYS0000000000");
    row->ClearCalcData();
    EXPECT_FALSE(lgh->GetNCXYS());
    row->SetNsr(coop.get());
    EXPECT_TRUE(lgh->GetNCXYS());
    std::string list;
    int index = -1;
    ASSERT_EQ(lgh->GetJJBLList(list, index), 0);
    EXPECT_EQ(list, "0\r\n50\r\n100");
    EXPECT_EQ(index, 2);
}

// The installation halves the rural credit cooperatives' taxable income.
class FJMHalvingTest : public FJMTest {
  protected:
    std::string SystemSettings() const override { return "[SysConfig]\nNCXYSJB=1\n"; }
};

TEST_F(FJMHalvingTest, TheRuralCreditCooperativesDividendsAreHalvedWhenTheSettingSaysSo) {
    struct Case {
        const char* name;
        const char* sdxm;
        const char* jjbl;  // percent of the income taxed
        const char* xdsl;  // treaty rate, nullptr: none claimed
        bool flagged;      // the row marked as a cooperative's
        bool pseudoPayee;  // the row's payee is the cooperative's pseudo payee
        const char* ynssde;
        const char* ynse;
        const char* jmse;
        const char* yingkjse;
    } cases[] = {
        // 12345.60 halved: 6172.80, taxed 20 %.
        {"FlaggedInterest", "0701", "100", nullptr, true, false, "6172.80", "1234.56", "0", "1234.56"},
        {"ThePseudoPayeesInterest", "0701", "100", nullptr, false, true, "6172.80", "1234.56", "0",
         "1234.56"},
        // A treaty rate of 10 % leaves 6172.80 × 10 % = 617.28 to withhold, the rest relieved.
        {"AtATreatyRate", "0701", "100", "10", true, false, "6172.80", "1234.56", "617.28", "617.28"},
        // Half of the dividends taxed, that half halved again: 12345.60 × 50 % × 50 % = 3086.40.
        {"HalfTaxedDividends", "0702", "50", nullptr, true, false, "3086.40", "617.28", "0", "617.28"},
        // Anyone else: the whole income.
        {"AnotherPayee", "0701", "100", nullptr, false, false, "12345.60", "2469.12", "0", "2469.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::LGH, "12345.60");
        Ref<kwo::IKWO_FJM_TaxItemLGH> lgh = kwo::Query<kwo::IKWO_FJM_TaxItemLGH>(row);
        Set(row.get(), "SDXM", c.sdxm);
        lgh->SetJJBL(A(c.jjbl));
        if (c.xdsl)
            lgh->SetXDSL(A(c.xdsl));
        lgh->SetNCXYS(c.flagged);
        if (c.pseudoPayee) {
            Ref<kwo::INsrItem> coop = Payee("50_NCXYS0000000000");
            coop->SetZZLX("50");
            coop->SetZZHM("NCXYS0000000000");
            row->SetNsr(coop.get());
        }
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
        EXPECT_EQ(Get(row.get(), "YNSSDE"), A(c.ynssde));
        EXPECT_EQ(Get(row.get(), "SL"), A("20"));
        EXPECT_EQ(Get(row.get(), "YNSE"), A(c.ynse));
        EXPECT_EQ(Get(row.get(), "JMSE"), A(c.jmse));
        EXPECT_EQ(Get(row.get(), "YINGKJSE"), A(c.yingkjse));
    }
}

// The normal-wage rows a bonus row sees, as the normal-wage manager would load them.
kwo::FJMWageRowsLoader WagesOf(std::vector<Ref<kwo::IKWO_FJM_TaxItem>> wages) {
    return [wages](const std::string&, kwo::IKWO_FJM_TaxItems* rows, std::string&) {
        for (const auto& w : wages)
            rows->AddTaxItem(w.get());
        return 0;
    };
}

Ref<kwo::TKWO_FJM_TaxItemQNJ> Bonus(const char* sre, const char* month) {
    Ref<kwo::TKWO_FJM_TaxItemQNJ> row(new kwo::TKWO_FJM_TaxItemQNJ);
    row->SetSDXM("0103");
    FJMTest::Fill(row.get(), sre, month);
    return row;
}

// The bonus of a non-resident by the rules of its month. Until 2018 (国税发〔2005〕9号): the rate of a
// twelfth of it in the month's table over the whole bonus, one quick deduction, the month's wage
// shortfall below the deduction (4,800 for a person without domicile) taken off first; 201806 has the
// 2011 table. From 2019 (财政部 税务总局公告2019年第35号 第二条(二)): taxed apart as six months' income
// without a deduction, six times the tax of a sixth of it in the 2018 table; no wage row is needed.
TEST_F(FJMTest, TheWholeYearBonusIsTaxedByTheRulesOfItsMonth) {
    // The month's tables: (upper bound, percent, quick deduction).
    using Bands = std::vector<std::tuple<int64_t, int64_t, int64_t>>;
    const Bands of2011{{1500, 3, 0}, {4500, 10, 105}, {9000, 20, 555}, {35000, 25, 1005}};
    const Bands of2018{{3000, 3, 0}, {12000, 10, 210}, {25000, 20, 1410}, {35000, 25, 2660}};
    // The tax in cents of `taxable` yuan at the band of `lookUp` yuan.
    auto taxOf = [](const Bands& bands, int64_t lookUp, int64_t taxable, int64_t quickTimes) {
        for (const auto& [upTo, percent, quick] : bands)
            if (lookUp <= upTo)
                return taxable * percent - quick * quickTimes * 100;
        return int64_t{-1};
    };
    struct Case {
        const char* month;
        int64_t bonus;
        const char* wage;  // nullptr: no wage row in the month
        int64_t shortfall;
        bool passes;
    } cases[] = {{"201806", 36000, "8000", 0, true},    {"201806", 60000, "8000", 0, true},
                 {"201806", 12000, "3000", 1800, true}, {"201806", 12000, nullptr, 0, false},
                 {"202606", 60000, "8000", 0, true},    {"202606", 12000, "3000", 0, true},
                 {"202606", 36000, nullptr, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + std::to_string(c.bonus) + " " + (c.wage ? c.wage : "-"));
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(c.month, 0, nullptr));
        Ref<kwo::TKWO_FJM_TaxItemQNJ> row(new kwo::TKWO_FJM_TaxItemQNJ);
        row->SetSDXM("0103");
        FJMTest::Fill(row.get(), std::to_string(c.bonus).c_str(), c.month);
        std::vector<Ref<kwo::IKWO_FJM_TaxItem>> wages;
        if (c.wage)
            wages.push_back(Row(TFJMKind::WJRZCGZXJ, c.wage, c.month));
        row->SetWageLoader(WagesOf(wages));
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
        const bool sixMonths = std::string(c.month) >= "201901";
        const int64_t taxable = c.bonus - c.shortfall;
        const int64_t cents =
            sixMonths ? taxOf(of2018, taxable / 6, taxable, 6) : taxOf(of2011, taxable / 12, taxable, 1);
        EXPECT_EQ(Get(row.get(), "YGZXJSDYJCFYECE"), Amount::FromYuan(c.shortfall));
        EXPECT_EQ(row->GetYNSE(), Amount::FromUnits(cents * Amount::kScale / 100));
        EXPECT_EQ(row->Verify("1") == 0, c.passes) << row->GetErrorMsg();
    }
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));

    // More withheld than due is a refund; a failed load fails the calculation (until 2018).
    Ref<kwo::TKWO_FJM_TaxItemQNJ> row = Bonus("36000", "201806");
    row->SetWageLoader(WagesOf({Row(TFJMKind::WJRZCGZXJ, "8000")}));
    row->SetYKJSE(A("3515"));  // 20 more than 36,000 × 10 % − 105
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetYBTSE(), A("-20"));
    row->SetWageLoader([](const std::string&, kwo::IKWO_FJM_TaxItems*, std::string& error) {
        error = "查询失败";
        return -1;
    });
    EXPECT_EQ(row->CalcTax(""), -1);
    EXPECT_EQ(Entries(row.get()), (std::vector<std::string>{"Error|YGZXJSDYJCFYECE||查询失败"}));
    EXPECT_EQ(row->Verify("1"), -1);
    EXPECT_EQ(row->GetFirstErrorMsg(), "检测到该人员不存在工资薪金数据，请先填写。");
}

// A wage of 10,000 of a person without domicile by the law of its month: 4,800 deducted until 2018-09
// (the deduction of 3,500 or 2,000 and the additional one), 5,000 from 2018-10 (财税〔2018〕98号); the
// nine-band table until 2011-08, the 2011 table until 2018-09, the 2018 table from 2018-10.
TEST_F(FJMTest, ANonResidentsWageIsTaxedByTheDeductionAndTableOfItsMonth) {
    struct Case {
        const char* month;
        int64_t deduction, percent, quick;
    } cases[] = {{"201106", 4800, 20, 375},  // 5,200 in the nine bands: 5,000 to 20,000
                 {"201806", 4800, 20, 555},  // 5,200 in the 2011 table: 4,500 to 9,000
                 {"201810", 5000, 10, 210},  // 5,000 in the 2018 table: 3,000 to 12,000
                 {"202406", 5000, 10, 210}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(c.month, 0, nullptr));
        Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::WJRZCGZXJ, "10000", c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
        const int64_t taxable = 10000 - c.deduction;
        EXPECT_EQ(Get(row.get(), "JCFY"), Amount::FromYuan(c.deduction));
        EXPECT_EQ(Get(row.get(), "YNSSDE"), Amount::FromYuan(taxable));
        EXPECT_EQ(Get(row.get(), "YNSE"), Amount::FromYuan(taxable * c.percent / 100 - c.quick));
    }
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
}

// Before 2019 a compensation for ending a labour contract was spread over the years of service in the
// monthly table (财税〔2001〕157号), which the row does not compute: the month is refused by the annual
// table's first month, with no tax shown.
TEST_F(FJMTest, ACompensationBeforeTheAnnualTableIsRefusedByName) {
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::JCLDHTYCXBC, "500000", "201806");
    EXPECT_EQ(row->CalcTax(""), -1);
    EXPECT_EQ(Get(row.get(), "YNSE"), Amount());
    EXPECT_NE(row->GetErrorMsg().find("所得月份低于【201901】时不适用年度税率表。"), std::string::npos)
        << row->GetErrorMsg();
}

}  // namespace
}  // namespace fjm_test
