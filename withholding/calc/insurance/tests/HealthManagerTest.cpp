/*
 * Runs the health insurance manager against the database that the fixture starts. Tests seed
 * payees, incomes and policy rows, let a manager built by Health() load, check, save or clear a
 * month, and then compare its objects with the stored rows. Group() builds the summaries that are
 * checked or saved by hand. The checks answer 0 for a pass, 1 for a warning and -1 for a refusal;
 * the text comes back through the message argument for a single row and through GetErrorInfo() for
 * a summary.
 */
#include <gtest/gtest.h>

#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/tests/InsuranceFixture.h"

namespace ykyj_insurance_test {
namespace {

using namespace kwo;

// Both codes have 18 characters and differ only in the seventeenth, so they pass the format check
// and still count as two policies.
constexpr const char* kCodeA = "2015ABCDEFGHIJKLA1";
constexpr const char* kCodeB = "2015ABCDEFGHIJKLB1";

// A summary of the payee with a total and policy rows of the deductions.
Ref<IKWO_YKYJ_SYJKBXSummaryItem> Group(INsrItem* payee, const char* total,
                                       std::initializer_list<std::pair<const char*, const char*>> rows) {
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> s(new TKWO_YKYJ_SYJKBXSummaryItem);
    s->SetNsrItem(payee);
    // The total is set apart from the rows and not summed from them, so a test can build a group
    // whose rows disagree with it.
    s->SetBXHJ(A(total));
    // An empty list leaves the summary without policy rows, which is how the incomplete schedule
    // is built.
    for (const auto& [code, amount] : rows)
        s->GetSYJKBXItems()->Add(InsuranceTest::HealthRow(payee, code, amount).get());
    return s;
}

// The cap is inclusive for a row and for the month: 200 passes and 200.01 gives a warning.
TEST_F(InsuranceTest, HealthCapsWarnAboveTheDictionaryCapAndTheMonthlyTotal) {
    Ref<INsrItem> p = AddPayee("P1");
    auto m = Health();
    std::string message, field;
    EXPECT_EQ(m->VerifyObject(HealthRow(p.get(), kCodeA, "200").get(), message, false, field), 0) << message;
    EXPECT_EQ(m->VerifyObject(HealthRow(p.get(), kCodeA, "200.01").get(), message, false, field), 1);
    EXPECT_EQ(message,
              "姓名：张P1  证照类型：居民身份证  证照号码：1101051980010P1 "
              "你填写的【商业健康保险费】超过上限[200]元，请确认是否已正确填写？");

    // Each row stays below the row cap, so only the sum can warn: 150 + 50 = 200 passes, 150 +
    // 50.01 = 200.01 does not. The given total has to equal that sum, or the mismatch refusal (-1)
    // would take the place of the warning.
    EXPECT_EQ(m->VerifyObject(Group(p.get(), "200", {{kCodeA, "150"}, {kCodeB, "50"}}).get(), field, false),
              0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(
        m->VerifyObject(Group(p.get(), "200.01", {{kCodeA, "150"}, {kCodeB, "50.01"}}).get(), field, false),
        1);
    // The field at fault is reported for a warning too, not just for a refusal.
    EXPECT_EQ(field, "BQKCJE");
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "当前月份商业保险之和超过200.00，请注意。");
}

TEST_F(InsuranceTest, HealthGroupChecksNameTheRowAtFault) {
    Ref<INsrItem> p = AddPayee("P1");
    Ref<INsrItem> other = AddPayee("P2");
    AddPayeeState("P1");
    AddPayeeState("P2");
    // Stores kCodeB for P2 in the month, so that a group of P1 with the same code collides.
    AddHealthRow("P2", kCodeB, "100");
    auto m = Health();
    // A null message marks a group that must pass, and an empty field means that the reported
    // field is not compared. SYSBM2 points at the second row, counted from one. The repeated code
    // differs only in case and is still a duplicate. The two equal groups with kCodeB differ in
    // checkCode alone: the search among other payees runs only when it is set. In the last case 50
    // + 49.9999 = 99.9999 misses the total of 100, so the comparison allows no rounding to cents.
    struct Case {
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> group;
        bool checkCode;
        const char* field;
        const char* message;
    } cases[] = {
        {Group(p.get(), "100", {}), false, "", "商业健康保险附表未填写完整，请补充完整后再进行申报。"},
        {Group(p.get(), "100", {{kCodeA, "50"}, {"2015abcdefghijkla1", "50"}}), false, "SYSBM2",
         "税优识别码【2015abcdefghijkla1】已存在，不允许重复添加。"},
        {Group(p.get(), "100", {{kCodeA, "50"}, {"2015ABC", "50"}}), false, "SYSBM2",
         "税优识别码不符合规则，请修改。"},
        {Group(p.get(), "100", {{kCodeA, "50"}, {kCodeB, "50"}}), true, "",
         "税优识别码[2015ABCDEFGHIJKLB1]已经被姓名[张P2]使用，不允许重复添加，请修改。"},
        {Group(p.get(), "100", {{kCodeA, "50"}, {kCodeB, "50"}}), false, "", nullptr},
        {Group(p.get(), "100", {{kCodeA, "50"}, {kCodeB, "49.9999"}}), false, "BQKCJE",
         "总商业健康保险费与商业健康保险附表中本期扣除总金额不一致，请修改。"},
    };
    for (const Case& c : cases) {
        // Starts with a value that no case expects, so a check that leaves the field untouched
        // cannot pass for one that set it.
        std::string field = "x";
        const int result = m->VerifyObject(c.group.get(), field, c.checkCode);
        if (!c.message) {
            EXPECT_EQ(result, 0) << m->GetErrorInfo()->GetErrorMsg();
            continue;
        }
        EXPECT_EQ(result, -1) << c.message;
        EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), c.message);
        if (*c.field) {
            EXPECT_EQ(field, c.field) << c.message;
        }
    }
}

// The incomes of three tables add up per payee: P1 gets 100 + 50 = 150 and P2 gets 80 + 0 = 80. P3
// has a policy this month but no amount, because its incomes belong to another month or another
// agent, so it lands in the zero list and not in the summaries.
TEST_F(InsuranceTest, HealthInitGroupsTheMonthsRowsByPayee) {
    AddPayee("P1");
    AddPayee("P2");
    AddPayee("P3");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "100", "0");
    AddIncome("KWO_YKYJ_FGZXJB", "P1", "0401", "3000", "50", "0");
    AddIncome("KWO_YKYJ_QNJMXB", "P2", "0103", "20000", "80", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "8000", "0", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P9", "0101", "8000", "90", "0");  // no payee of the agent
    AddIncome("KWO_YKYJ_GZXJB", "P3", "0101", "8000", "90", "0", "202405");
    AddIncome("KWO_YKYJ_GZXJB", "P3", "0101", "8000", "90", "0", kMonth, 8);
    AddHealthRow("P1", kCodeA, "150");
    AddHealthRow("P3", kCodeB, "90");
    // A row of another agent for the same payee and month. Counted in, it would raise P1's
    // policies to 300 against a total of 150 and spoil the complete state expected below.
    AddHealthRow("P1", kCodeB, "150", kMonth, 8);
    auto m = Health();
    ASSERT_EQ(m->Init(kMonth, 0, false), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> list = m->GetSummaryItems();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->Find("P1")->GetBXHJ(), A("150"));
    // State 2 goes with rows that match the total, state 1 with P2's amount that has no policy row
    // yet.
    EXPECT_EQ(list->Find("P1")->GetTXZT(), 2);
    EXPECT_EQ(list->Find("P2")->GetBXHJ(), A("80"));
    EXPECT_EQ(list->Find("P2")->GetTXZT(), 1);
    EXPECT_EQ(list->GetListState(), 3);
    ASSERT_EQ(m->GetZeroList()->GetCount(), 1);
    EXPECT_TRUE(m->GetZeroList()->Find("P3"));
    EXPECT_TRUE(m->CheckSYJKBXExist());

    // A second load of the month does not repeat the zero list.
    ASSERT_EQ(m->Init(kMonth, 0, false), 0);
    EXPECT_EQ(m->GetZeroList()->GetCount(), 1);
    ASSERT_EQ(m->ClearZeroList(), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "NSRID = 'P3'"), 0);
    // Three rows were stored and only P3's is deleted; both rows of P1 stay, the one of agent 8
    // included.
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB"), 2);
    EXPECT_EQ(m->GetZeroList()->GetCount(), 0);
}

TEST_F(InsuranceTest, HealthMonthSwitchLosesNoPolicyOfAnotherMonth) {
    AddPayee("P1");
    // May: policies without an amount; June: the amount and its policy.
    AddHealthRow("P1", kCodeA, "100", "202405");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "100", "0", "202406");
    AddHealthRow("P1", kCodeA, "100", "202406");
    SwitchMonth("202405");
    auto m = Health();
    ASSERT_EQ(m->Init("202405", 0, true), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(m->GetZeroList()->GetCount(), 1);

    SwitchMonth("202406");
    ASSERT_EQ(m->Init("202406", 0, true), 0);
    // P1 has an amount in June, so a May entry left in the zero list would make the next clear
    // delete June's valid policy.
    EXPECT_EQ(m->GetZeroList()->GetCount(), 0);
    ASSERT_EQ(m->ClearZeroList(), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202406'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202405'"), 1);

    // A list loaded for May and cleared after the switch removes May's rows only.
    ASSERT_EQ(m->Init("202405", 0, false), 0);
    // The system month is still June here, so the delete has to go by the month the list was
    // loaded for.
    ASSERT_EQ(m->ClearZeroList(), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202405'"), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202406'"), 1);
}

// The first save writes two rows (100 + 50) and the second a single row of 150. One remaining June
// row shows that a save removes the payee's former group before it writes the new one, while the
// May row with the same payee stays.
TEST_F(InsuranceTest, HealthSaveReplacesThePayeesGroupOfTheMonth) {
    Ref<INsrItem> p = AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "150", "0");
    AddHealthRow("P1", kCodeA, "150", "202405");
    auto m = Health();
    ASSERT_EQ(m->Init(kMonth, 0, false), 0);
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> group = Group(p.get(), "150", {{kCodeA, "100"}, {kCodeB, "50"}});
    ASSERT_EQ(m->SaveObject(group.get()), 0) << m->GetErrorInfo()->GetErrorMsg();
    group = Group(p.get(), "150", {{kCodeB, "150"}});
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> batch = m->NewSummaryItems();
    batch->Add(group.get());
    ASSERT_EQ(m->SaveObjects(batch.get(), "SAVETYPE=INSERT;", nullptr), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202406'"), 1);
    // HealthRow() sets no period, so the first day of June comes from the saving path, while the
    // policy's own date of 2023-05-01 is kept.
    EXPECT_EQ(Scalar("SELECT SYSBM || '|' || QSRQ || '|' || BDSXRQ || '|' || BQKCJE FROM KWO_YKYJ_SYJKBXMXB "
                     "WHERE SDYF = '202406'"),
              std::string(kCodeB) + "|2024-06-01|2023-05-01|150");
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202405'"), 1);
    // The loaded summary follows the save without another Init.
    EXPECT_EQ(m->GetSummaryItems()->Find("P1")->GetTXZT(), 2);

    // What was saved loads back as it was.
    auto again = Health();
    // A new manager has to read the database, so values kept in memory by the first one cannot
    // satisfy these checks.
    ASSERT_EQ(again->Init(kMonth, 0, false), 0);
    Ref<IKWO_YKYJ_SYJKBXItem> row = again->GetSummaryItems()->Find("P1")->GetSYJKBXItems()->GetSYJKBXItem(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetBDSXRQ().DateText(), "2023-05-01");
    EXPECT_EQ(row->GetZZRQ().DateText(), "2024-06-30");
    EXPECT_EQ(row->GetNDBF(), A("2400"));
}

TEST_F(InsuranceTest, HealthCarriesTheLatestPoliciesOfElevenMonthsBack) {
    AddPayee("P1");
    AddPayee("P2");
    AddPayee("P3");
    // P3 gets 250 so that its earlier row equals its total; the cap is then what keeps that row
    // from being carried.
    for (const char* id : {"P1", "P2", "P3"})
        AddIncome("KWO_YKYJ_GZXJB", id, "0101", "10000", id[1] == '3' ? "250" : "100", "0");
    AddHealthRow("P1", kCodeA, "80", "202403");
    // Only the latest earlier month counts: May's policy is carried and March's is not merged with
    // it.
    AddHealthRow("P1", kCodeB, "100", "202405");
    AddHealthRow("P2", kCodeA, "100", "202306");  // twelve months back: too old
    AddHealthRow("P3", kCodeB, "250", "202405");  // above the monthly total: a warning, not carried
    auto m = Health();
    ASSERT_EQ(m->Init(kMonth, 0, true), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> p1 = m->GetSummaryItems()->Find("P1");
    ASSERT_EQ(p1->GetSYJKBXItems()->GetCount(), 1);
    Ref<IKWO_YKYJ_SYJKBXItem> carried = p1->GetSYJKBXItems()->GetSYJKBXItem(0);
    EXPECT_EQ(carried->GetSYSBM(), kCodeB);
    EXPECT_EQ(carried->GetSDYF(), kMonth);
    // The source row was stored with January dates. Carrying moves the period to the loaded month
    // but leaves the policy's own date alone.
    EXPECT_EQ(carried->GetQSRQ().DateText(), "2024-06-01");
    EXPECT_EQ(carried->GetBDSXRQ().DateText(), "2023-05-01");
    // Init itself stores the carried row; no save is called.
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202406' AND NSRID = 'P1'"), 1);
    EXPECT_EQ(m->GetSummaryItems()->Find("P2")->GetSYJKBXItems()->GetCount(), 0);
    EXPECT_EQ(m->GetSummaryItems()->Find("P3")->GetSYJKBXItems()->GetCount(), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202406'"), 1);
}

// All payees' earlier rows come from one query: each payee keeps its own latest month and its rows'
// stored order, another agent's rows stay out, and a code another payee holds this month is refused.
TEST_F(InsuranceTest, HealthCarriesEachPayeesOwnLatestRowsInTheirStoredOrder) {
    constexpr const char* kCodeC = "2015ABCDEFGHIJKLC1";
    for (const char* id : {"P1", "P2", "P3", "P4"}) {
        AddPayee(id);
        AddPayeeState(id);
    }
    for (const char* id : {"P1", "P2", "P3"})
        AddIncome("KWO_YKYJ_GZXJB", id, "0101", "10000", "100", "0");
    // P1's rows are stored B before A with P2's row between them, so sorting by code or relying on
    // adjacent rows would fail the order checks. Together they give 60 + 40 = 100, P1's total.
    AddHealthRow("P1", kCodeB, "60", "202404");
    AddHealthRow("P2", kCodeA, "100", "202405");
    AddHealthRow("P1", kCodeA, "40", "202404");
    // This row is later than P1's April rows, so without the agent filter May would win as P1's
    // latest month.
    AddHealthRow("P1", kCodeC, "100", "202405", kAgent + 1);
    AddHealthRow("P3", kCodeC, "100", "202405");
    AddHealthRow("P4", kCodeC, "100");  // holds P3's code in the month already
    auto m = Health();
    ASSERT_EQ(m->Init(kMonth, 0, true), 0) << m->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_SYJKBXItems> p1 = m->GetSummaryItems()->Find("P1")->GetSYJKBXItems();
    ASSERT_EQ(p1->GetCount(), 2);
    EXPECT_EQ(p1->GetSYJKBXItem(0)->GetSYSBM(), kCodeB);
    EXPECT_EQ(p1->GetSYJKBXItem(1)->GetSYSBM(), kCodeA);
    Ref<IKWO_YKYJ_SYJKBXItems> p2 = m->GetSummaryItems()->Find("P2")->GetSYJKBXItems();
    ASSERT_EQ(p2->GetCount(), 1);
    EXPECT_EQ(p2->GetSYJKBXItem(0)->GetSYSBM(), kCodeA);
    EXPECT_EQ(m->GetSummaryItems()->Find("P3")->GetSYJKBXItems()->GetCount(), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202406' AND KJYWRID = 7 AND NSRID IN ('P1', 'P2')"), 3);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "SDYF = '202406' AND NSRID = 'P3'"), 0);
}

TEST_F(InsuranceTest, HealthCanDeclareOnlyACompleteScheduleOfALoadedMonth) {
    Ref<INsrItem> p1 = AddPayee("P1");
    AddPayee("P2");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "250", "0");
    AddHealthRow("P1", kCodeA, "250");
    auto m = Health();
    // No Init comes first, and income added between two calls changes the answer, so the month is
    // read anew.
    EXPECT_TRUE(m->GetCanDeclare()) << m->GetErrorInfo()->GetErrorMsg();  // a warning does not block

    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "10000", "100", "0");
    EXPECT_FALSE(m->GetCanDeclare());
    ASSERT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);
    // With error code 2 the message is the path of a report file, which Report() reads; with code
    // 1 below it is the text itself.
    EXPECT_EQ(Report(m->GetErrorInfo()->GetErrorMsg()),
              "===================================================\r\n"
              "商业健康保险数据校验失败，详细错误信息如下：\r\n"
              "===================================================\r\n"
              "\r\n证照类型【居民身份证】证照号码【1101051980010P2】 姓名【张P2】："
              "商业健康保险附表未填写完整，请补充完整后再进行申报。\r\n");

    // A month whose totals cannot be read is not complete.
    Exec("DROP TABLE KWO_YKYJ_NJLQMXB");
    // Removes the payee with the incomplete schedule, so that the failed query is the one reason
    // left to refuse.
    Exec("DELETE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P2'");
    EXPECT_FALSE(m->GetCanDeclare());
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "查询商业健康保险信息失败。");
}

}  // namespace
}  // namespace ykyj_insurance_test
