/*
 * Checks how the pension manager derives the deduction cap, judges a payee's group of accounts and
 * keeps stored rows in step with the income tables. A test writes its payees, income rows and
 * pension rows first, because Init builds the month's groups and the zero list from them. Groups
 * put together by hand go straight to VerifyObject, which also works without Init. Its results 0,
 * 1 and -1 mean passed, warned and refused, and the wording is then read from the manager's error
 * info.
 */
#include <gtest/gtest.h>

#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/calc/insurance/tests/InsuranceFixture.h"

namespace ykyj_insurance_test {
namespace {

using namespace kwo;

// The total is set apart from the rows, so a caller can build a group whose rows do not add up to
// it. The premium ydbf goes into every row and feeds the cap.
Ref<IKWO_YKYJ_SYYLBXSummaryItem> Group(INsrItem* payee, const char* income, const char* total,
                                       std::initializer_list<std::pair<const char*, const char*>> rows,
                                       const char* ydbf = "800") {
    Ref<IKWO_YKYJ_SYYLBXSummaryItem> s(new TKWO_YKYJ_SYYLBXSummaryItem);
    s->SetNsrItem(payee);
    s->SetSDYF(InsuranceTest::kMonth);
    s->SetSRE(A(income));
    s->SetBXHJ(A(total));
    for (const auto& [account, amount] : rows)
        s->GetSYYLBXItems()->Add(InsuranceTest::PensionRow(payee, account, amount, ydbf).get());
    return s;
}

// The 6% share is rounded to cents: 3333.33 gives 199.9998, so 200. For 10000 and premiums of 800
// the share of 600 wins, for 30000 and 2000 the maximum of 1000 is below 1800, and premiums of 500
// or 0 are the cap themselves. The fixed flag gives 1000 even with no income and no premiums.
TEST_F(InsuranceTest, PensionCapIsTheSmallestOfSixPercentTheMaximumAndThePremiums) {
    auto m = Pension();
    struct Case {
        bool fixed;
        const char* income;
        const char* premiums;
        const char* cap;
    } cases[] = {
        {false, "10000", "800", "600"}, {false, "30000", "2000", "1000"}, {true, "0", "0", "1000"},
        {false, "10000", "500", "500"}, {false, "3333.33", "900", "200"}, {false, "10000", "0", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m->GetSyylbxSx(c.fixed, A(c.income), A(c.premiums), A("99999")), A(c.cap))
            << c.income << " / " << c.premiums;
    // The wage row check asks through the interface with the fixed flag.
    Ref<IKWO_YKYJ_SYYLBXManager> asItems(m.get());
    EXPECT_EQ(asItems->GetSyylbxSx(true, Amount(), Amount()), A("1000"));
}

TEST_F(InsuranceTest, PensionGroupAtItsCapPassesAndACentAboveWarns) {
    Ref<INsrItem> p = AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "0", "600");
    auto m = Pension();
    ASSERT_EQ(m->Init(kMonth, false), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_SYYLBXSummaryItem> ofMonth = m->GetSummaryItems()->Find("P1");
    ASSERT_TRUE(ofMonth);
    EXPECT_EQ(ofMonth->GetSRE(), A("10000"));
    EXPECT_EQ(ofMonth->GetBXHJ(), A("600"));

    std::string field;
    EXPECT_EQ(m->VerifyObject(Group(p.get(), "10000", "600", {{"ACC1", "600"}}).get(), field, ""), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    // Row and total both say 600.01, so the sum check passes and only the cap of 600 is exceeded.
    // That yields 1, not the -1 of a refused group.
    EXPECT_EQ(m->VerifyObject(Group(p.get(), "10000", "600.01", {{"ACC1", "600.01"}}).get(), field, ""), 1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(),
              "【张P1：1101051980010P1】本月税延养老保险扣除上限为600.00，您填写的值已超上限，请注意。");
    // With premiums of 2000 and a share of 1800, the maximum of 1000 is the limit, and reaching it
    // exactly is allowed.
    EXPECT_EQ(m->VerifyObject(Group(p.get(), "30000", "1000", {{"ACC1", "1000"}}, "2000").get(), field, ""),
              0);

    Ref<IKWO_YKYJ_SYYLBXSummaryItems> list = m->NewSummaryItems();
    list->Add(Group(p.get(), "10000", "600", {{"ACC1", "600"}}).get());
    // The list check answers -1 for a group above its cap, where VerifyObject answers 1. It
    // collects the messages, each closed by a blank line, and a group within its cap adds nothing.
    EXPECT_EQ(m->VerifySyylbxSx(list.get(), nullptr), 0);
    list->Add(Group(p.get(), "10000", "100", {}).get());  // no rows: no premiums, a cap of 0
    EXPECT_EQ(m->VerifySyylbxSx(list.get(), nullptr), -1);
    EXPECT_EQ(
        m->GetErrorInfo()->GetErrorMsg(),
        "【张P1：1101051980010P1】本月税延养老保险扣除上限为0.00，您填写的值已超上限，请注意。\r\n\r\n");
}

// Item 0401 is left out of the income once the payee has wages, while 0402 is added: P1 keeps
// 10000, P2 gets 10000 + 5000 = 15000, and P3, with no wages, keeps the 5000 of its 0401 row.
TEST_F(InsuranceTest, PensionIncomeOfGeneralLabourCountsOnlyWithoutWages) {
    AddPayee("P1");
    AddPayee("P2");
    AddPayee("P3");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "0", "300");
    AddIncome("KWO_YKYJ_FGZXJB", "P1", "0401", "5000", "0", "100");
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "10000", "0", "300");
    AddIncome("KWO_YKYJ_FGZXJB", "P2", "0402", "5000", "0", "100");
    AddIncome("KWO_YKYJ_FGZXJB", "P3", "0401", "5000", "0", "100");
    auto m = Pension();
    ASSERT_EQ(m->Init(kMonth, false), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> list = m->GetSummaryItems();
    EXPECT_EQ(list->Find("P1")->GetSRE(), A("10000"));
    // The insurance of the left-out income row still counts: 300 + 100.
    EXPECT_EQ(list->Find("P1")->GetBXHJ(), A("400"));
    EXPECT_EQ(list->Find("P2")->GetSRE(), A("15000"));
    EXPECT_EQ(list->Find("P3")->GetSRE(), A("5000"));
    EXPECT_EQ(list->Find("P3")->GetSDYF(), kMonth);
}

TEST_F(InsuranceTest, PensionMessagesAreNumberedUnlessTheImportAsks) {
    Ref<INsrItem> p = AddPayee("P1");
    auto m = Pension();
    std::string field;
    // The total equals 200 + 200, so only the duplicate can be refused. Accounts are compared
    // without regard to case, together with the check code, and the later row is the one named.
    auto dup = Group(p.get(), "10000", "400", {{"ACC1", "200"}, {"acc1", "200"}});
    EXPECT_EQ(m->VerifyObject(dup.get(), field, ""), -1);
    EXPECT_EQ(field, "SYYLZHBH+BSJYM");
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(),
              "【行2】税延养老账户编号/报税校验码【acc1,8064】已存在，请勿重复添加。");
    EXPECT_EQ(m->VerifyObject(dup.get(), field, "False"), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(),
              "税延养老账户编号/报税校验码【acc1,8064】已重复，请合并后导入。");
    // Total and row agree on -5, which leaves the row's own check as the one that fails.
    auto negative = Group(p.get(), "10000", "-5", {{"ACC1", "-5"}});
    EXPECT_EQ(m->VerifyObject(negative.get(), field, ""), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "【行1】【本期扣除金额】不能小于零。");
    // A sum mismatch concerns the whole group, so its message has no row number.
    EXPECT_EQ(m->VerifyObject(Group(p.get(), "10000", "300", {{"ACC1", "200"}}).get(), field, ""), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "本期扣除金额之和与总税延养老保险费不一致，请检查。");
}

TEST_F(InsuranceTest, PensionSavesAndClearsOnlyTheAgentsRows) {
    Ref<INsrItem> p = AddPayee("P1");
    AddPayee("P2");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "0", "500");
    AddPensionRow("P1", "OTHER", "500", kMonth, 8);  // another agent's payee of the same id
    AddPensionRow("P2", "OTHER", "500", kMonth, 8);
    // Agent 7 has a stored row for P2 but no income row, which puts P2 on the zero list.
    AddPensionRow("P2", "ZERO", "500");
    auto m = Pension();
    ASSERT_EQ(m->Init(kMonth, false), 0);
    ASSERT_EQ(m->SaveObject(Group(p.get(), "10000", "500", {{"ACC1", "300"}, {"ACC2", "200"}}).get()), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", "KJYWRID = 7 AND NSRID = 'P1'"), 2);
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", "KJYWRID = 8"), 2);
    EXPECT_EQ(m->GetSummaryItems()->Find("P1")->GetTXZT(), 2);
    ASSERT_EQ(m->GetZeroList()->GetCount(), 1);
    ASSERT_EQ(m->ClearZeroList(), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", "KJYWRID = 7 AND NSRID = 'P2'"), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", "KJYWRID = 8"), 2);
    EXPECT_TRUE(m->CheckSYYLBXExist());
}

TEST_F(InsuranceTest, PensionMonthSwitchAndCarryForwardKeepOtherMonths) {
    AddPayee("P1");
    AddPayee("P2");
    // P1 has no May income, so this row lands on May's zero list and is also the source of the
    // June row.
    AddPensionRow("P1", "ACC1", "500", "202405");  // no amount in May
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "0", "500", "202406");
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "10000", "0", "900", "202406");
    AddPensionRow("P2", "ACC9", "900", "202404");  // above its cap of 600: carried with the warning
    SwitchMonth("202405");
    auto m = Pension();
    ASSERT_EQ(m->Init("202405", true), 0);
    EXPECT_EQ(m->GetZeroList()->GetCount(), 1);
    SwitchMonth("202406");
    // Loading June must replace May's zero list, or the clearing below could reach the May row.
    // P2's row comes from April, past a May without one, and P1's carried row starts its deduction
    // months at 202406.
    ASSERT_EQ(m->Init("202406", true), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(m->GetZeroList()->GetCount(), 0);
    ASSERT_EQ(m->ClearZeroList(), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", "SDYF = '202405'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", "SDYF = '202406' AND NSRID = 'P1' AND SBKCYF_Q = '202406'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", "SDYF = '202406' AND NSRID = 'P2'"), 1);
    // State 2 only says that the rows add up to the total of 900; the cap plays no part in it.
    EXPECT_EQ(m->GetSummaryItems()->Find("P2")->GetTXZT(), 2);
}

TEST_F(InsuranceTest, PensionCanDeclareOnlyACompleteScheduleOfALoadedMonth) {
    Ref<INsrItem> p = AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "0", "700");
    AddPensionRow("P1", "ACC1", "700");
    auto m = Pension();
    EXPECT_TRUE(m->GetCanDeclare()) << m->GetErrorInfo()->GetErrorMsg();  // above the cap: a warning only
    // The rows now give 600 against 700 in the income table. No reload is called, so the check has
    // to read the stored rows again.
    Exec("UPDATE KWO_YKYJ_SYYLBXMXB SET BQKCJE = 600");
    EXPECT_FALSE(m->GetCanDeclare());
    // Code 2 means that the message is the path of a report file, which Report opens next. The
    // failed query further down puts its text in the message itself.
    ASSERT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);
    EXPECT_EQ(Report(m->GetErrorInfo()->GetErrorMsg()),
              "===================================================\r\n"
              "税延养老保险数据校验失败，详细错误信息如下：\r\n"
              "===================================================\r\n"
              "\r\n证照类型【居民身份证】证照号码【1101051980010P1】 姓名【张P1】："
              "本期扣除金额之和与总税延养老保险费不一致，请检查。\r\n");
    Exec("DROP TABLE KWO_YKYJ_SYYLBXMXB");
    EXPECT_FALSE(m->GetCanDeclare());
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "查询税延养老保险明细数据失败。");
}

}  // namespace
}  // namespace ykyj_insurance_test
