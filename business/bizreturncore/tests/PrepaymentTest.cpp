// The prepayment declaration: the worked figures of each levy method, the checks, the load of a
// period, and the correction of a declared and paid investor.

#include "BizFixture.h"

#include <algorithm>

#include "declaring/testing/ChangedDicts.h"

namespace biz_test {
namespace {

using kwo::IYJSBEnterpriseInfo;
using kwo::IYJSBTZZItem;

// The ZZHM that the assessments, the heads and the stored rows have in common. Some SQL and JSON
// literals below spell the number out again, so a change here alone would break their match with
// the investor.
constexpr const char* kOne = "110101198001010011";

// Each test starts from an assessment with one investor of 50 %, and Head then fills the manager's
// declaration for it. A test that needs another period code, prepaid amounts or more investors
// calls Assess again before it asks for its manager.
class PrepaymentTest : public BizTest {
  protected:
    void SetUp() override {
        BizTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check Assess would run on a fixture that is not ready.
        if (!HasFatalFailure())
            Assess(1, "1", 3, "0.1", {{"王一", kOne, "50"}});
    }

    // A head of levy method `m` over the months `from` to `to` of 2019 with one investor of `ratio` %.
    Ref<IYJSBTZZItem> Head(kwo::IYJSBManager* p, int m, int from, int to, const char* ratio = "50") {
        // This is the manager's own record, emptied and refilled in place. A test may therefore
        // keep its reference to it across several Head calls, but must take the new investor row
        // that each call returns.
        Ref<IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
        h->Reset();
        h->SetID(5);
        h->SetQYLX(3);
        h->SetHDXXZSFS(1);
        h->SetHDEDXX(m);
        h->SetBEGINDATE(D(2019, from, 1));
        // The end is the last day of the month `to`: 1 and 3 give 2019-01-01 to 2019-03-31.
        h->SetENDDATE(D(2019, to, DateTime::FromParts(2019, to, 1)->DaysInMonth()));
        // Marks the declaration as newly made. The first calculation clears the mark, and from
        // then on an investor's deduction typed by the user is kept.
        h->SetChangeMark("CreateInitInfo");
        // The row stays in the declaration's list, so whatever a test later sets on the returned
        // reference is what the manager calculates and checks.
        Ref<IYJSBTZZItem> r = kwo::Query<IYJSBTZZItem>(h->GetTZZItems()->NewItem());
        r->SetID(5);
        r->SetTZZXM("王一");
        r->SetZZLX(201);
        r->SetZZHM(kOne);
        r->SetFPBL(A(ratio));
        return r;
    }
};

// 300000 − 200000 gives a profit of 100000, less the 20000 of earlier losses 80000. The investor's
// half is 40000, and three months of 5000 leave 25000. The year's figure is twelve times that,
// 300000, although the head covers three months: the factor comes from the assessment's period
// code and not from the dates.
TEST_F(PrepaymentTest, MethodOneAfterTheAssessmentAndAgainWithTheUsersDeduction) {
    Ref<kwo::IYJSBManager> p = Prepay();
    Ref<IYJSBTZZItem> r = Head(p.get(), 1, 1, 3);
    Ref<IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    h->SetBQSRZE(A("300000"));
    h->SetBQCBFYZE(A("200000"));
    h->SetYQNDKS(A("20000"));
    ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(p.get());
    EXPECT_EQ(h->GetBQLRZE(), A("100000"));
    EXPECT_EQ(h->GetBTZDWJYSD(), A("80000"));
    EXPECT_EQ(r->GetTZZJCFY(), A("15000"));
    EXPECT_EQ(r->GetYNSSDE(), A("25000"));
    EXPECT_EQ(r->GetBQSJJSYNSSDE(), A("25000"));
    EXPECT_EQ(r->GetQNYNSSDE(), A("300000"));
    EXPECT_EQ(h->GetChangeMark(), "");

    // The mark is gone by now, so the second calculation takes the 9000 as it stands instead of
    // putting 15000 back: 40000 − 9000 = 31000.
    r->SetTZZJCFY(A("9000"));
    ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0);
    EXPECT_EQ(r->GetTZZJCFY(), A("9000"));
    EXPECT_EQ(r->GetYNSSDE(), A("31000"));
}

TEST_F(PrepaymentTest, AssessedMethodsAndTheirRules) {
    Ref<kwo::IYJSBManager> p = Prepay();
    Ref<IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    // Method 4: the costs over (1 − rate).
    Ref<IYJSBTZZItem> r = Head(p.get(), 4, 1, 3, "100");
    // 90000 / (1 − 0.1) = 100000 of income, and a tenth of it is taxable. The investor holds 100 %
    // and no monthly deduction is taken, so the whole 10000 is expected.
    h->SetHDXXHDSL(A("0.1"));
    h->SetBQCBFYZE(A("90000"));
    ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(p.get());
    EXPECT_EQ(h->GetBTZDWJYSD(), A("100000"));
    EXPECT_EQ(r->GetYNSSDE(), A("10000"));
    // A rate of 1 would divide by zero: refused.
    h->SetHDXXHDSL(A("1"));
    EXPECT_EQ(p->ComputeEnterpriseInfo_BZ(), -1);
    EXPECT_EQ(p->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(ErrorOf(p.get()), "核定应税所得率必须小于1，请更新核定信息后重新计算。");

    // Method 3 and method 5 with the same inputs; method 5's −8000 is stored as 0 by the record's rule.
    for (int m : {3, 5}) {
        // Head empties the record, so the refused rate of 1 and the costs of method 4 do not reach
        // these runs. Both start from 200000 × 0.1 × 50 % − 3000 = 7000. Method 3 stops there,
        // while method 5 also takes off the 15000 of three months.
        r = Head(p.get(), m, 1, 3);
        h->SetHDXXHDSL(A("0.1"));
        h->SetBQSRZE(A("200000"));
        r->SetQTKC(A("3000"));
        ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << m;
        EXPECT_EQ(r->GetYNSSDE(), m == 3 ? A("7000") : Amount()) << m;
        EXPECT_EQ(r->GetTZZJCFY(), m == 3 ? Amount() : A("15000")) << m;
    }
}

// The code decides how many periods a year has: 4 for 08, 2 for 09 and 12 for 01. The taxable
// amount is multiplied by that number and the tax divided by it: 7000 × 4 = 28000 and 350 / 4 =
// 87.5. For 01, 350 / 12 = 29.1666… is rounded to 29.17.
TEST_F(PrepaymentTest, ThePeriodCodeSetsThePeriodsOfTheYear) {
    struct Case {
        const char* code;
        const char* qnynssde;
        const char* bqyjse;
    };
    // 7000 of method 3 in the first bracket: 350 of tax a year.
    for (const Case& c :
         {Case{"08", "28000", "87.5"}, Case{"09", "14000", "175"}, Case{"01", "84000", "29.17"}}) {
        // The code reaches the calculation through the assessment. The head stays at January to
        // March in all three cases, so only the code can make the results differ.
        Assess(1, "2", 3, "0.1", {{"王一", kOne, "50"}}, "[]", "[]", c.code);
        Ref<kwo::IYJSBManager> p = Prepay();
        Ref<IYJSBTZZItem> r = Head(p.get(), 3, 1, 3);
        p->GetYJSBEnterpriseInfo()->SetHDXXHDSL(A("0.1"));
        p->GetYJSBEnterpriseInfo()->SetBQSRZE(A("200000"));
        r->SetQTKC(A("3000"));
        ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(p.get());
        EXPECT_EQ(r->GetQNYNSSDE(), A(c.qnynssde)) << c.code;
        EXPECT_EQ(r->GetYNSE(), A("350")) << c.code;
        EXPECT_EQ(r->GetBQYJSE(), A(c.bqyjse)) << c.code;
    }
}

// In the method 3 cases the tax is 350 and the relief 500, which leaves −150: March shows 0,
// December keeps the negative amount. Method 1 has 50000 less one month's 5000, a tax of 3000 and
// a relief of 5000, and its −2000 becomes 0 even in December.
TEST_F(PrepaymentTest, ANegativeTaxToPayStaysOnlyInDecemberAndNotForActualFigures) {
    struct Case {
        int m, month;
        const char* ybtse;
    };
    for (const Case& c : {Case{3, 3, "0"}, Case{3, 12, "-150"}, Case{1, 12, "0"}}) {
        Ref<kwo::IYJSBManager> p = Prepay();
        Ref<IYJSBTZZItem> r = Head(p.get(), c.m, c.month, c.month);
        Ref<IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
        h->SetHDXXHDSL(A("0.1"));
        h->SetBQSRZE(c.m == 3 ? A("200000") : A("300000"));
        h->SetBQCBFYZE(c.m == 3 ? Amount() : A("200000"));
        r->SetQTKC(c.m == 3 ? A("3000") : Amount());
        r->SetJMSE(c.m == 3 ? A("500") : A("5000"));  // above the tax of 350 and 3000
        ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(p.get());
        EXPECT_EQ(r->GetYBTSE(), A(c.ybtse)) << c.m << "/" << c.month;
    }
}

// The prepaid amounts are listed under the investor's ZZLX and ZZHM, and the row made by Head
// carries the same pair. Nothing is set on the row by hand, so the calculation itself has to fetch
// them.
TEST_F(PrepaymentTest, PrepaidTaxComesFromTheAssessmentAfterTheInvestorsWereMade) {
    Assess(
        1, "1", 3, "0.1", {{"王一", kOne, "50"}},
        R"([{"zzlx":201,"zzhm":"110101198001010011","je1":"1000","je2":"300","je3":"600","je4":"100","je5":"0"}])");
    Ref<kwo::IYJSBManager> p = Prepay();
    Ref<IYJSBTZZItem> r = Head(p.get(), 3, 1, 3);
    p->GetYJSBEnterpriseInfo()->SetHDXXHDSL(A("0.1"));
    // Large enough that the tax on 2000000 × 0.1 × 50 % = 100000 exceeds the 1000 already paid.
    // With a smaller tax the March rule would turn the difference into 0, and the last expectation
    // could not hold.
    p->GetYJSBEnterpriseInfo()->SetBQSRZE(A("2000000"));
    ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(p.get());
    // (1000 + 600) × 50 % − 100, and JE2.
    EXPECT_EQ(r->GetSJYuJ(), A("700"));
    EXPECT_EQ(r->GetSJYJ(), A("300"));
    EXPECT_EQ(r->GetYYJSE(), A("1000"));
    EXPECT_EQ(r->GetYBTSE(), r->GetYNSE() - A("1000"));
}

TEST_F(PrepaymentTest, ChecksReportEveryFindingAtOnce) {
    Ref<kwo::IYJSBManager> p = Prepay();
    Ref<IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    Ref<IYJSBTZZItem> r = Head(p.get(), 1, 1, 3, "60");
    // 1000000 × 60 % × 6 % = 36000 lies far above what three months allow, so the monthly maximum
    // decides first. Further down the income is lowered until the share decides.
    h->SetBQSRZE(A("1000000"));
    EXPECT_TRUE(p->CheckData()) << ErrorOf(p.get());

    // Puts the same amount on the form and into a single schedule row, so that the limit is the
    // only thing a check can object to. The rows are cleared first because a second call would
    // otherwise add to them.
    auto pension = [&](const char* amount) {
        r->SetSYYLBX(A(amount));
        r->GetSYYLBXItems()->Clear();
        Ref<kwo::ISCJYSYYLBXItem> row(new kwo::TSCJYSYYLBXItem);
        row->SetBQKCJE(A(amount));
        r->GetSYYLBXItems()->Add(row.get());
    };
    const std::string limit = "\"王一 [税延养老保险]不能超过Min（收入总额*分配比例*6%，12000）！\"";
    pension("3000");  // a March period allows 3000
    EXPECT_TRUE(p->CheckData()) << ErrorOf(p.get());
    pension("3000.01");
    EXPECT_FALSE(p->CheckData());
    EXPECT_EQ(ErrorOf(p.get()), limit);
    h->SetBQSRZE(A("100000"));  // 100000 × 40 % × 6 % = 2400
    r->SetFPBL(A("40"));
    pension("2400");
    EXPECT_TRUE(p->CheckData()) << ErrorOf(p.get());
    pension("2400.01");
    EXPECT_FALSE(p->CheckData());
    // Takes the pension finding away again, since the messages below are compared as whole
    // strings.
    pension("0");

    Ref<IYJSBTZZItem> second = kwo::Query<IYJSBTZZItem>(h->GetTZZItems()->NewItem());
    second->SetTZZXM("王二");
    r->SetFPBL(A("60"));
    second->SetFPBL(A("50"));
    // A loss alone is no finding while the losses of earlier years are 0: the message below speaks
    // only of the ratios, 60 + 50 = 110 %.
    h->SetBQLRZE(A("-100"));
    EXPECT_FALSE(p->CheckData());
    EXPECT_EQ(ErrorOf(p.get()), "当前投资者分配比例合计超过100%，请修改分配比例。");
    // The same 110 % passes for this type, so the sum of the ratios is not checked for it.
    h->SetQYLX(2);
    EXPECT_TRUE(p->CheckData());
    // With the profit at −100 even 0.01 of earlier losses is refused. The relief of 5 then yields
    // two findings, as it exceeds the investor's tax and has no schedule row to match it.
    h->SetYQNDKS(A("0.01"));
    r->SetJMSE(A("5"));
    h->SetHDEDXX(6);
    h->SetQTFFQDYNSSDE(A("-1"));
    EXPECT_FALSE(p->CheckData());
    // The declaration's own finding comes first, then those of the investor, joined by commas. The
    // −1 under method 6 adds no message of its own.
    EXPECT_EQ(
        ErrorOf(p.get()),
        "成本费用小于0,[利润总额]为负数，[弥补以前年度亏损]只能填0。,\"王一 [减免税额]不能超过[应纳税额]。\","
        "\"王一 [减免税额]的主、附表填写金额不一致。\"");
}

// The pension limit is the dictionary's: with a largest monthly deduction of 1,200 and a rate of 8 %
// from February 2019, a January period keeps the law's 1,000 and 6 %, and a March one allows
// 1,000 + 2 × 1,200 at most and 8 % of the investor's share of the income.
TEST_F(PrepaymentTest, ThePensionLimitFollowsADictionaryWhoseStandardsDiffer) {
    // Both standards are changed in one pass over the text, the inner call's result feeding the
    // outer one. This happens before any manager of this test is made.
    kwo_test::ChangeDict(dir_ / "resources", "ZHCS.txt", [](std::string text) {
        return kwo_test::StandardFrom(kwo_test::StandardFrom(text, "SYYLBXSX", "201902", "1200"), "SYYLBXBL",
                                      "201902", "0.08");
    });
    struct Case {
        int endMonth;
        const char* income;
        const char* ratio;
        int64_t maximumCents, percent;  // the standards the period's months give
    };
    // The expected limits are 1000, 300, 3400, 2000 and 3400. The second and the fourth case are
    // decided by the share (10000 × 50 % × 6 % = 300 and 50000 × 50 % × 8 % = 2000), the others by
    // the months' maximum. The last one is close: its share is 3920.
    for (const Case& c : {Case{1, "1000000", "60", 100000, 6}, Case{1, "10000", "50", 100000, 6},
                          Case{3, "1000000", "60", 100000 + 2 * 120000, 8}, Case{3, "50000", "50", 340000, 8},
                          Case{3, "70000", "70", 340000, 8}}) {
        SCOPED_TRACE(std::to_string(c.endMonth) + " " + c.income + " " + c.ratio);
        Ref<kwo::IYJSBManager> p = Prepay();
        Ref<IYJSBTZZItem> r = Head(p.get(), 1, 1, c.endMonth, c.ratio);
        p->GetYJSBEnterpriseInfo()->SetBQSRZE(A(c.income));
        // income × share × rate (both in percent), half up to the cent
        const int64_t share =
            (A(c.income).Units() / 100 * (A(c.ratio).Units() / Amount::kScale) * c.percent + 5000) / 10000;
        const Amount limit = Amount::FromUnits(std::min(share, c.maximumCents) * 100);
        auto pension = [&](Amount amount) {
            r->SetSYYLBX(amount);
            r->GetSYYLBXItems()->Clear();
            Ref<kwo::ISCJYSYYLBXItem> row(new kwo::TSCJYSYYLBXItem);
            row->SetBQKCJE(amount);
            r->GetSYYLBXItems()->Add(row.get());
        };
        // The limit itself must pass and one cent more must fail, which pins both the amount and
        // the comparison. The message has the same wording in every case, whichever standards
        // applied.
        pension(limit);
        EXPECT_TRUE(p->CheckData()) << ErrorOf(p.get());
        pension(limit + A("0.01"));
        EXPECT_FALSE(p->CheckData());
        EXPECT_EQ(ErrorOf(p.get()), "\"王一 [税延养老保险]不能超过Min（收入总额*分配比例*6%，12000）！\"");
    }
}

// The investor's deduction of a period is the sum of the dictionary's monthly standards: 5,000 by law,
// and 6,000 from a month a changed dictionary names.
TEST_F(PrepaymentTest, TheInvestorsDeductionIsTheDictionarysOfEachMonth) {
    struct Case {
        int from, to;
        int64_t yuan;
    };
    // An ASSERT in a lambda returns from the lambda only, so a failing case does not stop those
    // after it. Each run makes its own manager, and the trace names the months.
    auto run = [&](const Case& c) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        Ref<kwo::IYJSBManager> p = Prepay();
        Ref<IYJSBTZZItem> r = Head(p.get(), 1, c.from, c.to);
        p->GetYJSBEnterpriseInfo()->SetBQSRZE(A("300000"));
        ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(p.get());
        EXPECT_EQ(r->GetTZZJCFY(), Amount::FromYuan(c.yuan));
    };
    // Nine months from April to December give 45000. These runs must come before the dictionary is
    // changed, as the change stays in the test's resources folder.
    for (const Case& c : {Case{1, 1, 5000}, Case{1, 3, 15000}, Case{4, 12, 45000}})
        run(c);
    kwo_test::ChangeDict(dir_ / "resources", "ZHCS.txt", [](std::string text) {
        return kwo_test::StandardFrom(text, "TZZJCFY", "201903", "6000");
    });
    // March is the first month at 6000: January to March is 5000 + 5000 + 6000 = 16000, and the
    // whole year 70000.
    for (const Case& c :
         {Case{1, 2, 10000}, Case{1, 3, 16000}, Case{3, 3, 6000}, Case{1, 12, 10000 + 10 * 6000}})
        run(c);
}

// The first two entries are one investor with overlapping terms that both cover April, and the
// third ends in March. Both investors have a stored April row, yet just one may be loaded, and
// once.
TEST_F(PrepaymentTest, APeriodLoadsEachInvestorOnceAndOnlyThoseAssessedForItsMonth) {
    Assess(1, "1", 3, "0.1",
           {{"王一", kOne, "50", "2019-01-01", "2019-12-31"},
            {"王一", kOne, "50", "2019-01-01", "2019-06-30"},
            {"王三", "110101198001010033", "50", "2019-01-01", "2019-03-31"}});
    Exec(
        "INSERT INTO SCJY_YJSB_QYXX (KJYWRID, ID, HDEDXX, BEGINDATE, ENDDATE, BQSRZE, HDXXHDSL) VALUES "
        "(7, 9, 3, '2019-04-01', '2019-04-30', 5000, 0.1)");
    for (const char* zzhm : {kOne, "110101198001010033"})
        Exec(std::string("INSERT INTO SCJY_YJSB_TZZXX (KJYWRID, ID, TZZXM, ZZLX, ZZHM, FPBL, SBZT) VALUES "
                         "(7, 9, '某', "
                         "201, '") +
             zzhm + "', 50, 1)");
    Exec(
        std::string("INSERT INTO SCJY_JMSXB (KJYWRID, ZZLX, ZZHM, BLB, JMSXDM, JMSE, ID) VALUES (7, 201, '") +
        kOne + "', 1, '0001', 20, 9)");
    Ref<kwo::IYJSBManager> p = Prepay();
    bool found = false;
    ASSERT_EQ(p->LoadData(found, D(2019, 4, 1), D(2019, 4, 30)), 0) << ErrorOf(p.get());
    EXPECT_TRUE(found);
    Ref<IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    EXPECT_EQ(h->GetHDXXHDSL(), A("0.1"));
    EXPECT_EQ(h->GetBQSRZE(), A("5000"));
    ASSERT_EQ(h->GetTZZItems()->GetCount(), 1);
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(0)->GetJMSXItems()->GetCount(), 1);

    // Reset by hand because the first load left it true; the load of a month without a declaration
    // must not set it again.
    found = false;
    ASSERT_EQ(p->LoadData(found, D(2019, 5, 1), D(2019, 5, 31)), 0);
    EXPECT_FALSE(found);
    // The April investor is gone from the same list, so a load that finds nothing still empties
    // what was there.
    EXPECT_EQ(h->GetTZZItems()->GetCount(), 0);

    // A period that cannot be read fails instead of answering an empty declaration.
    Exec("ALTER TABLE SCJY_YJSB_QYXX RENAME TO SCJY_YJSB_QYXX_OLD");
    // With its table renamed the query itself fails. That must differ from the May case, which
    // answers 0 and found = false.
    EXPECT_EQ(p->LoadData(found, D(2019, 4, 1), D(2019, 4, 30)), -1);
    EXPECT_EQ(p->GetErrorInfo()->GetErrorCode(), 1000002);
}

// Follows one investor through save, declaration, payment, correction and withdrawal. The stored
// state changes behind the manager's objects, so the period is loaded again before each step that
// relies on it, and the row is fetched anew after each load.
TEST_F(PrepaymentTest, ACorrectedPaidInvestorKeepsItsPaymentAndAWithdrawalRestoresIt) {
    Ref<kwo::IYJSBManager> p = Prepay();
    Ref<IYJSBTZZItem> r = Head(p.get(), 3, 1, 3);
    Ref<IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
    h->SetHDXXHDSL(A("0.1"));
    h->SetBQSRZE(A("200000"));
    ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0);
    h->RefreshState();
    ASSERT_EQ(p->SaveData(), 0) << ErrorOf(p.get());
    // Declared and paid, as the declaring side and the payment service write it.
    Exec(
        "UPDATE SCJY_YJSB_TZZXX SET SBZT = 4, KKZT = 1, KKSJ = '2019-04-10 00:00:00', YHDZSPHM = 'V-9', DYCS "
        "= 1");

    bool found = false;
    // The declared state was written by SQL, and the row in memory does not know of it until this
    // load.
    ASSERT_EQ(p->LoadData(found, D(2019, 1, 1), D(2019, 3, 31)), 0);
    r = kwo::Query<IYJSBTZZItem>(h->GetTZZItems()->GetTZZItem(0));
    ASSERT_EQ(r->GetSBZT(), 4);
    ASSERT_EQ(p->CheckCanRunXZ(r.get()), 0) << ErrorOf(p.get());
    ASSERT_EQ(p->RunXZ(r.get(), nullptr), 0) << ErrorOf(p.get());
    // Starting a correction copies the declaration and the investor into the backup tables under
    // number 1, the investor still with state 4. The live row goes back to state 1 and is marked
    // by SBLX 1.
    EXPECT_EQ(Count("SCJY_YJSB_QYXXBG", "XZCS = 1 AND ZZHM = '110101198001010011'"), 1);
    EXPECT_EQ(Count("SCJY_YJSB_TZZXXBG", "XZCS = 1 AND SBZT = 4"), 1);
    EXPECT_EQ(Scalar("SELECT SBZT || '|' || SBLX FROM SCJY_YJSB_TZZXX"), "1|1");

    ASSERT_EQ(p->LoadData(found, D(2019, 1, 1), D(2019, 3, 31)), 0);
    r = kwo::Query<IYJSBTZZItem>(h->GetTZZItems()->GetTZZItem(0));
    r->SetQTKC(A("1000"));
    ASSERT_EQ(p->ComputeEnterpriseInfo_BZ(), 0);
    ASSERT_EQ(p->SaveData(), 0) << ErrorOf(p.get());
    // Saving the corrected row must leave the payment columns as the payment service wrote them;
    // losing them would make a paid tax look unpaid.
    EXPECT_EQ(Scalar("SELECT KKZT || '|' || KKSJ || '|' || YHDZSPHM || '|' || DYCS || '|' || ZFZT FROM "
                     "SCJY_YJSB_TZZXX"),
              "1|2019-04-10 00:00:00|V-9|1|-2");
    EXPECT_EQ(Scalar("SELECT QTKC FROM SCJY_YJSB_TZZXX"), "1000");

    ASSERT_EQ(p->CheckCanRollBackXZ(r.get()), 0) << ErrorOf(p.get());
    ASSERT_EQ(p->RollBackXZ(r.get(), nullptr), 0) << ErrorOf(p.get());
    // The backup is written back, so the 1000 entered during the correction is gone and the
    // declared state has returned. The backup rows are removed with it, which is why the next
    // withdrawal is refused.
    EXPECT_EQ(Scalar("SELECT SBZT || '|' || QTKC FROM SCJY_YJSB_TZZXX"), "4|0");
    EXPECT_EQ(Count("SCJY_YJSB_TZZXXBG"), 0);
    // Without a backup nothing is withdrawn.
    EXPECT_EQ(p->RollBackXZ(r.get(), nullptr), -1);
    EXPECT_EQ(ErrorOf(p.get()), "表SCJY_YJSB_QYXX没有备份数据");

    // A declared annual reconciliation of the year blocks the correction.
    Exec(
        "INSERT INTO SCJY_NDSB_CZZS_TZZXX (KJYWRID, ID, ZZLX, ZZHM, SBZT, ZSNF) VALUES (7, 1, 201, "
        "'110101198001010011', 2, 2019)");
    // Loaded again so that the row has its restored state 4; the refusal below then comes from the
    // annual row for the same investor and year.
    ASSERT_EQ(p->LoadData(found, D(2019, 1, 1), D(2019, 3, 31)), 0);
    r = kwo::Query<IYJSBTZZItem>(h->GetTZZItems()->GetTZZItem(0));
    EXPECT_EQ(p->CheckCanRunXZ(r.get()), -1);
    EXPECT_EQ(ErrorOf(p.get()), "已提交年度申报表，不能启动更正预缴申报。");
}

TEST_F(PrepaymentTest, TheAgentsSettingsLiveInTheBusinessIncomeConfiguration) {
    Ref<kwo::IYJSBManager> p = Prepay();
    Ref<kwo::ICZZSInfoManager> annual = Annual();
    // An agent without any settings gets −1 and an empty text instead of an error.
    EXPECT_EQ(p->GetUseSQID(), -1);
    EXPECT_EQ(p->GetSKSSQ(), "");
    // SaveSKSSQ takes no argument: it stores the end date of the declaration the manager holds.
    p->GetYJSBEnterpriseInfo()->SetENDDATE(D(2019, 3, 31));
    p->SaveSKSSQ();
    EXPECT_EQ(p->GetSKSSQ(), "2019-03-31");
    EXPECT_EQ(annual->GetSKSSQ(), "");  // each declaration keeps its own
    Ref<kwo::ISubAppInfo> app = hub_->GetSCJYAppInfo();
    EXPECT_EQ(app->ReadUserConfig(std::string("SCJY") + kAgentCode, "YJSBSCJYSKSSQ", ""), "2019-03-31");
    ASSERT_TRUE(app->WriteUserConfig(std::string("SCJY") + kAgentCode, "NDSBCZZSSCJYSQID", "12"));
    EXPECT_EQ(annual->GetUseSQID(), 12);
    // A text that is no number is treated like a missing setting and gives −1.
    ASSERT_TRUE(app->WriteUserConfig(std::string("SCJY") + kAgentCode, "NDSBCZZSSCJYSQID", "x"));
    EXPECT_EQ(annual->GetUseSQID(), -1);
}

}  // namespace
}  // namespace biz_test
