// The relief manager over a real database: the month's summaries from the income rows, the stored
// detail rows under them, saving, the checks, the declaration gate and the orphan clean-up.

#include "withholding/calc/reliefs/tests/ReliefsFixture.h"

namespace reliefs_test {

namespace {

using kwo::IKWO_YKYJ_JMSummary;
using kwo::IKWO_YKYJ_JMSummarys;

// The fixed heading of the fault report. The tests compare the report as a whole, so a changed
// line break or ruler fails them too.
const std::string kHead =
    "===================================================\r\n减免信息数据校验失败，详细错误信息如下：\r\n"
    "===================================================\r\n";

}  // namespace

using ReliefManagerTest = ReliefsTest;

// Covers the grouping of income rows into summaries and the sorting of stored rows into relief,
// exempt and orphan lists. The rows that must leave no trace are added beside the good ones, so a
// missing filter shows in the counts.
TEST_F(ReliefManagerTest, InitFormsBothKindsOfSummariesAndAttachesDetailRows) {
    AddPayee("P1");
    AddPayee("P2");
    // One income row with both amounts set feeds two summaries: 100.00 goes to the relief list
    // (mode 0) and 50.00 to the exempt list (mode 1).
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "50.00");
    AddIncome("KWO_YKYJ_FGZXJB", "P2", "0401", "10.00", "0");
    AddIncome("KWO_YKYJ_FGZXJB", "P2", "0401", "20.00", "0");           // summed per payee and item
    AddIncome("KWO_YKYJ_GZXJB", "PX", "0101", "80.00", "0");            // no such payee
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "70.00", "0", "202405");  // another month
    AddDetail("P1", "0101", 0, kCJLS, kCJLSNature, "40.00");
    AddDetail("P1", "0101", 0, kOther, kOtherNature, "60.00");
    AddDetail("P1", "0101", 1, kExempt, kExemptNature, "50.00");
    // P2 has income under 0401 but not under 0400, so this row matches no summary and becomes an
    // orphan.
    AddDetail("P2", "0400", 0, kOther, kOtherNature, "5.00");  // no income row behind it
    AddDetail("PX", "0101", 0, kOther, kOtherNature, "5.00");  // unknown payee: skipped

    ASSERT_EQ(manager_->Init(kMonth, 0), 0) << ErrorMsg();
    Ref<IKWO_YKYJ_JMSummarys> jm = manager_->GetJMSummarys();
    Ref<IKWO_YKYJ_JMSummarys> ms = manager_->GetMSSummarys();
    // P1's wage and P2's labour income. The rows of PX and of May would make it four.
    ASSERT_EQ(jm->GetCount(), 2);
    Ref<IKWO_YKYJ_JMSummary> wage = jm->Find("P1", "0101", 0);
    ASSERT_TRUE(wage);
    EXPECT_EQ(wage->GetJMJE(), A("100"));
    EXPECT_EQ(wage->GetJMItems()->GetCount(), 2);
    // State 2 means filled and equal: 40.00 + 60.00 matches the total of 100.00.
    EXPECT_EQ(wage->GetTXZT(), 2);
    EXPECT_EQ(wage->GetKJYWRID(), kAgent);
    EXPECT_EQ(wage->GetNsrItem()->GetNSRID(), "P1");
    Ref<IKWO_YKYJ_JMSummary> labour = jm->Find("P2", "0401", 0);
    ASSERT_TRUE(labour);
    EXPECT_EQ(labour->GetJMJE(), A("30"));
    // State 1 means that no detail row is attached, whatever the total is.
    EXPECT_EQ(labour->GetTXZT(), 1);

    // The exempt income has its own summary, and its stored row belongs to it.
    ASSERT_EQ(ms->GetCount(), 1);
    EXPECT_EQ(ms->GetSummary(0)->GetJMJE(), A("50"));
    EXPECT_EQ(ms->GetSummary(0)->GetJMFS(), 1);
    EXPECT_EQ(ms->GetSummary(0)->GetTXZT(), 2);

    Ref<IKWO_YKYJ_JMSummarys> orphans = manager_->GetOrphanSummarys();
    // Just P2's 0400 row; the row of PX has no payee and is left out here as well.
    ASSERT_EQ(orphans->GetCount(), 1);
    EXPECT_EQ(orphans->GetSummary(0)->GetSDXM(), "0400");
    // An orphan has no income behind it, so its own total stays 0 while its rows add up to 5.
    EXPECT_EQ(orphans->GetSummary(0)->GetJMJE(), A("0"));
    EXPECT_EQ(orphans->GetSummary(0)->GetItemsJMJE(), A("5"));

    // A second load of the month gives the same lists, not doubled orphans.
    ASSERT_EQ(manager_->Init(kMonth, 0), 0);
    // Init has to start from empty lists. Appending to the old ones would give two orphans, or one
    // orphan holding its row twice.
    EXPECT_EQ(manager_->GetOrphanSummarys()->GetCount(), 1);
    EXPECT_EQ(manager_->GetOrphanSummarys()->GetSummary(0)->GetJMItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetJMSummarys()->GetCount(), 2);
}

// Runs the declaration gate through the fill states of both lists. Code 1 carries the message
// itself and stands for a list in which nothing is filled in; code 2 carries the path of a report
// that names the faulty summaries. A good relief list does not make up for an unfilled exempt
// list, as the "exempt not filled" case shows.
TEST_F(ReliefManagerTest, CanDeclareByFillState) {
    struct Case {
        const char* name;
        std::vector<const char*> jmRows;  // detail amounts of the wage relief of 100.00
        std::vector<const char*> msRows;  // of the exempt income of 50.00 (none: no exempt income)
        bool hasExempt;
        bool can;
        int code;
        std::vector<std::string> lines;  // of the report (code 2) or the message (code 1)
    } cases[] = {
        {"consistent", {"40.00", "60.00"}, {}, false, true, 0, {}},
        {"differs",
         {"40.00", "50.00"},
         {},
         false,
         false,
         2,
         {"证照类型[居民身份证] 证照号码[11010519800101P1] 姓名[张P1] "
          "原因：[正常工资薪金]所得项目的减免税额和减免附表中的减免税额不一致。"}},
        {"not filled", {}, {}, false, false, 1, {"减免事项附表未填写，请完成后再进行申报。"}},
        {"exempt differs",
         {"100.00"},
         {"49.99"},
         true,
         false,
         2,
         {"证照类型[居民身份证] 证照号码[11010519800101P1] 姓名[张P1] "
          "原因：[正常工资薪金]所得项目的免税收入和免税附表中的免税收入不一致。"}},
        {"exempt not filled", {"100.00"}, {}, true, false, 1, {"减免事项附表未填写，请完成后再进行申报。"}},
        {"both consistent", {"100.00"}, {"50.00"}, true, true, 0, {}},
    };
    AddPayee("P1");
    for (const Case& c : cases) {
        // The cases share one payee and one month, so the rows of the previous case must go first.
        ASSERT_TRUE(db_->NewCommand()->ExecSQL("DELETE FROM KWO_YKYJ_GZXJB; DELETE FROM KWO_YKYJ_JMMXB"));
        AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", c.hasExempt ? "50.00" : "0");
        // Each detail row of a case takes the item and nature at its own index, so a case can have
        // two relief rows at most.
        const char* natures[] = {kCJLSNature, kOtherNature};
        const char* items[] = {kCJLS, kOther};
        for (size_t i = 0; i < c.jmRows.size(); ++i)
            AddDetail("P1", "0101", 0, items[i], natures[i], c.jmRows[i]);
        for (const char* amount : c.msRows)
            AddDetail("P1", "0101", 1, kExempt, kExemptNature, amount);
        // The gate loads by itself only when the lists are empty. After the first case they are
        // not, so each case has to reload.
        ASSERT_EQ(manager_->Init(kMonth), 0) << c.name;
        // Wipes what earlier calls left, so that the code checked below can only come from the
        // gate.
        manager_->GetLastError()->SetError(0, "");
        EXPECT_EQ(manager_->GetCanDeclare(), c.can) << c.name;
        if (c.can)
            continue;
        EXPECT_EQ(ErrorCode(), c.code) << c.name;
        if (c.code == 1) {
            EXPECT_EQ(ErrorMsg(), c.lines[0]) << c.name;
        } else {
            // For code 2 the error message is a file path; the faults are read from that file.
            EXPECT_EQ(fs::path(ErrorMsg()).extension(), ".~tmp");
            EXPECT_EQ(Report(ErrorMsg()), kHead + c.lines[0]) << c.name;
        }
    }
}

// A month without reliefs must not block the declaration. Init is not called in this test, so the
// gate itself has to load the lists.
TEST_F(ReliefManagerTest, EmptyMonthCanBeDeclaredAndLoadsOnItsOwn) {
    // Nothing is stored yet: the load finds no income and the answer is yes.
    EXPECT_TRUE(manager_->GetCanDeclare());
    AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "0");
    AddDetail("P1", "0101", 0, kCJLS, kCJLSNature, "100.00");
    // Both lists are empty, so the question loads the declaration month first.
    EXPECT_TRUE(manager_->GetCanDeclare());
    EXPECT_EQ(manager_->GetJMSummarys()->GetCount(), 1);
}

TEST_F(ReliefManagerTest, ReportListsEveryFaultySummary) {
    AddPayee("P1");
    AddPayee("P2");
    AddPayee("P3");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "100.00", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P3", "0101", "100.00", "0");
    AddDetail("P1", "0101", 0, kCJLS, kCJLSNature, "99.00");
    AddDetail("P3", "0101", 0, kCJLS, kCJLSNature, "100.00");
    ASSERT_EQ(manager_->Init(kMonth), 0);
    // P2 is unfilled, yet the list as a whole is partly filled. That leads to the report with its
    // own wording for P2, not to the short code 1 message.
    EXPECT_FALSE(manager_->GetCanDeclare());
    ASSERT_EQ(ErrorCode(), 2);
    // The lines are joined by a line break, with none after the last one.
    EXPECT_EQ(Report(ErrorMsg()),
              kHead +
                  "证照类型[居民身份证] 证照号码[11010519800101P1] 姓名[张P1] "
                  "原因：[正常工资薪金]所得项目的减免税额和减免附表中的减免税额不一致。\r\n"
                  "证照类型[居民身份证] 证照号码[11010519800101P2] 姓名[张P2] "
                  "原因：[正常工资薪金]所得项目的减免附表未填写。");
}

// The quota of 500.00 belongs to the payee and the month, not to a single summary. The labour
// summary lies in the manager's list and the wage summary is passed in from outside, so the check
// must add both: 200.0001 + 300.00 is 500.0001 and fails, 200.00 + 300.00 is exactly the quota and
// passes.
TEST_F(ReliefManagerTest, QuotaOfTheReductionIsTheMonths) {
    Ref<kwo::INsrItem> p1 = AddPayee("P1");
    struct Case {
        const char* name;
        const char* labourRow;  // stored row of the reduction on the payee's labour income (nullptr: none)
        const char* wageRow;    // the wage summary's row of the reduction being checked
        const char* sdxm;
        bool passes;
    } cases[] = {
        {"alone equal to the quota", nullptr, "500.00", "0101", true},
        {"alone one unit above", nullptr, "500.0001", "0101", false},
        {"month total equal", "200.00", "300.00", "0101", true},
        {"month total one unit above", "200.0001", "300.00", "0101", false},
        {"each below, together above", "300.00", "300.00", "0101", false},
        {"equity income has no quota", nullptr, "600.00", "0109", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db_->NewCommand()->ExecSQL("DELETE FROM KWO_YKYJ_FGZXJB; DELETE FROM KWO_YKYJ_JMMXB"));
        // The income row is there to make Init build a labour summary that the reduction row can
        // hang under.
        if (c.labourRow)
            AddIncome("KWO_YKYJ_FGZXJB", "P1", "0401", c.labourRow, "0");
        // Reloading also drops the row that the previous case added in memory.
        ASSERT_EQ(manager_->Init(kMonth), 0);
        if (c.labourRow) {
            Ref<IKWO_YKYJ_JMSummary> labour = manager_->GetJMSummarys()->Find("P1", "0401", 0);
            ASSERT_TRUE(labour);
            // In memory: stored rows keep two decimals only.
            labour->GetJMItems()->Add(Item(p1.get(), "0401", 0, kCJLS, kCJLSNature, c.labourRow).get());
        }
        // The total equals the single row, so the comparison of sum and total passes and the quota
        // alone decides the result.
        Ref<IKWO_YKYJ_JMSummary> wage = Summary(p1.get(), c.sdxm, 0, c.wageRow,
                                                {Item(p1.get(), c.sdxm, 0, kCJLS, kCJLSNature, c.wageRow)});
        const int result = manager_->VerifyJMSummary(wage.get());
        EXPECT_EQ(result == 0, c.passes) << c.name << ": " << ErrorMsg();
        if (!c.passes) {
            EXPECT_EQ(
                ErrorMsg(),
                "【姓名:张P1】的[残疾、孤老、烈属减征个人所得税]减免事项汇总减免税额超过每月定额[500.00]元")
                << c.name;
        }
    }
}

// Each failing case breaks one rule only. The cases with an empty nature or a repeated pair still
// add up to 40 + 60 = 100, so their message cannot come from the sum check.
TEST_F(ReliefManagerTest, VerifySummaryChecks) {
    Ref<kwo::INsrItem> p1 = AddPayee("P1");
    struct Case {
        const char* name;
        std::vector<Ref<kwo::IKWO_YKYJ_JMItem>> items;
        const char* total;
        std::string message;  // empty: passes
    } cases[] = {
        {"sum equal",
         {Item(p1.get(), "0101", 0, kOther, kOtherNature, "40"),
          Item(p1.get(), "0101", 0, kCJLS, kCJLSNature, "60")},
         "100",
         ""},
        {"sum differs",
         {Item(p1.get(), "0101", 0, kOther, kOtherNature, "40")},
         "100",
         "明细减免事项的汇总减免税额与总减免税额不一致，请检查。"},
        {"no rows against a total", {}, "100", "明细减免事项的汇总减免税额与总减免税额不一致，请检查。"},
        {"empty nature",
         {Item(p1.get(), "0101", 0, kOther, kOtherNature, "40"), Item(p1.get(), "0101", 0, kOther, "", "60")},
         "100",
         "第2行减免事项、减免性质不能为空，请检查。"},
        {"same item and nature",
         {Item(p1.get(), "0101", 0, kOther, kOtherNature, "40"),
          Item(p1.get(), "0101", 0, kOther, kOtherNature, "60")},
         "100",
         "第1行与第2行减免事项与性质均相同，请检查。"},
    };
    // The summaries are built here and are not in the manager's lists; VerifyJMSummary takes them
    // as they are.
    for (Case& c : cases) {
        Ref<IKWO_YKYJ_JMSummary> s = Summary(p1.get(), "0101", 0, c.total, c.items);
        const int result = manager_->VerifyJMSummary(s.get());
        EXPECT_EQ(result, c.message.empty() ? 0 : -1) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(ErrorMsg(), c.message) << c.name;
        }
    }

    // A list keeps what passes; the messages come from the last failing summary to the first.
    Ref<IKWO_YKYJ_JMSummarys> list = manager_->NewJMSummarys();
    Ref<IKWO_YKYJ_JMSummary> good =
        Summary(p1.get(), "0101", 0, "10", {Item(p1.get(), "0101", 0, kOther, kOtherNature, "10")});
    // The failing summaries stand on both sides of the good one, so removing entries during the
    // walk must neither skip nor drop it.
    list->Add(Summary(p1.get(), "0101", 0, "10").get());
    list->Add(good.get());
    list->Add(Summary(p1.get(), "0101", 0, "10", {Item(p1.get(), "0101", 0, kOther, "", "10")}).get());
    // Text already in the string must be kept, with the new messages appended after a line break.
    std::string messages = "earlier";
    // Removing faulty summaries still counts as success; the caller learns of them from the
    // messages and the shorter list.
    EXPECT_EQ(manager_->VerifyJMSummarys(list.get(), messages), 0);
    ASSERT_EQ(list->GetCount(), 1);
    // The very object that was added stays in the list, not a copy.
    EXPECT_EQ(list->GetSummary(0), good);
    EXPECT_EQ(messages,
              "earlier\r\n第1行减免事项、减免性质不能为空，请检查。\r\n明细减免事项的汇总减免税额与总减免税额"
              "不一致，请检查。");
    std::string unused;
    // A missing list is a failure, unlike a list from which summaries were removed.
    EXPECT_EQ(manager_->VerifyJMSummarys(nullptr, unused), -1);
}

// Follows the stored rows and the held summaries through several saves. A save may touch only the
// rows of its own payee, month, item and mode, so a May row and an exempt row lie beside the
// edited ones as witnesses.
TEST_F(ReliefManagerTest, SaveObjectReplacesTheSummarysRows) {
    Ref<kwo::INsrItem> p1 = AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "30.00");
    AddDetail("P1", "0101", 0, kCJLS, kCJLSNature, "100.00");
    AddDetail("P1", "0101", 1, kExempt, kExemptNature, "30.00");
    AddDetail("P1", "0101", 0, kCJLS, kCJLSNature, "7.00", "202405");
    ASSERT_EQ(manager_->Init(kMonth), 0);

    // A separate object with the same key as the held summary, as an editor working on a copy
    // would pass it.
    Ref<IKWO_YKYJ_JMSummary> edited = Summary(p1.get(), "0101", 0, "100",
                                              {Item(p1.get(), "0101", 0, kCJLS, kCJLSNature, "40.004"),
                                               Item(p1.get(), "0101", 0, kOther, kOtherNature, "60")});
    ASSERT_EQ(manager_->SaveObject(edited.get(), 0), 0) << ErrorMsg();
    // 40.004 was stored as 40.00. The May row of 7.00 and the exempt row of 30.00 are unchanged,
    // and the old relief row of 100.00 is gone.
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{
                                "P1|202405|0101|0|SXA031900042|0005012710|7.00",
                                "P1|202406|0101|0|SXA031900042|0005012710|40.00",
                                "P1|202406|0101|0|SXA031901000|0099012799|60.00",
                                "P1|202406|0101|1|SXA031900700|0001011608|30.00",
                            }));
    // The held summary took the saved rows.
    Ref<IKWO_YKYJ_JMSummary> held = manager_->GetJMSummarys()->Find("P1", "0101", 0);
    ASSERT_EQ(held->GetJMItems()->GetCount(), 2);
    // The manager keeps its own object and takes over only the rows, so references to the held
    // summary stay valid.
    EXPECT_NE(held, edited);

    // Saving the held summary itself keeps its rows.
    held->GetJMItems()->Delete(1);
    // Source and target are the same object here. Emptying the target before reading the source
    // would lose the remaining row.
    ASSERT_EQ(manager_->SaveObject(held.get()), 0);
    EXPECT_EQ(held->GetJMItems()->GetCount(), 1);
    EXPECT_EQ(Count("SDYF = '202406' AND JMFS = 0"), 1);

    // No rows: the stored rows of that payee, month, item and mode go.
    ASSERT_EQ(manager_->SaveObject(Summary(p1.get(), "0101", 0, "100").get()), 0);
    EXPECT_EQ(Count("SDYF = '202406' AND JMFS = 0"), 0);
    // What remains is the May row and the exempt row.
    EXPECT_EQ(Count(), 2);

    // A summary without a payee is refused and changes nothing.
    Ref<IKWO_YKYJ_JMSummary> orphan = Summary(nullptr, "0101", 1, "30");
    // This has the key fields of the stored exempt row except the payee. The count below shows
    // that the refusal comes without deleting that row.
    EXPECT_EQ(manager_->SaveObject(orphan.get()), -1);
    EXPECT_EQ(ErrorCode(), 1000001);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(manager_->SaveObject(nullptr), -1);

    // A new summary of the other mode joins its list.
    Ref<kwo::INsrItem> p2 = AddPayee("P2");
    // P2 has no income row, so the manager holds no summary for it; saving must add one to the
    // exempt list.
    ASSERT_EQ(manager_->SaveObject(
                  Summary(p2.get(), "0101", 1, "5", {Item(p2.get(), "0101", 1, kExempt, kExemptNature, "5")})
                      .get()),
              0);
    EXPECT_TRUE(manager_->GetMSSummarys()->Find("P2", "0101", 1));
}

// The third of five summaries fails, so two have already been stored when the batch stops. Their
// rows must be rolled back, and the manager's lists must not show them either.
TEST_F(ReliefManagerTest, SaveObjectsIsAllOrNothing) {
    std::vector<Ref<kwo::INsrItem>> payees;
    for (const char* id : {"P1", "P2", "P3", "P4", "P5"}) {
        payees.push_back(AddPayee(id));
        AddIncome("KWO_YKYJ_GZXJB", id, "0101", "10.00", "0");
        AddDetail(id, "0101", 0, kOther, kOtherNature, "1.00");
    }
    ASSERT_EQ(manager_->Init(kMonth), 0);
    const std::vector<std::string> before = StoredRows();

    Ref<IKWO_YKYJ_JMSummarys> batch = manager_->NewJMSummarys();
    for (size_t i = 0; i < payees.size(); ++i) {
        kwo::INsrItem* payee = i == 2 ? nullptr : payees[i].get();  // the third cannot be stored
        Ref<IKWO_YKYJ_JMSummary> s =
            Summary(payee, "0101", 0, "10", {Item(payees[i].get(), "0101", 0, kOther, kOtherNature, "10")});
        // The id is set even where the payee object is missing, so the third summary lacks nothing
        // but that object.
        s->SetNSRID(payees[i]->GetNSRID());
        batch->Add(s.get());
    }
    EXPECT_EQ(manager_->SaveObjects(batch.get(), 0, nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1000001);
    // The batch reports its own general message, not the reason of the single summary.
    EXPECT_EQ(ErrorMsg(), "批量修改减免事项保存时失败。");
    EXPECT_EQ(StoredRows(), before);
    // Still the 1.00 that Init loaded. Taking over the 10 of the first summary before the commit
    // would leave memory and database apart.
    EXPECT_EQ(manager_->GetJMSummarys()->Find("P1", "0101", 0)->GetItemsJMJE(), A("1"));

    // With the payee set, the same batch can be saved again without rebuilding it.
    batch->GetSummary(2)->SetNsrItem(payees[2].get());
    EXPECT_EQ(manager_->SaveObjects(batch.get(), 0, nullptr), 0) << ErrorMsg();
    // Five summaries of 10 each; a leftover row of 1.00 would show in the sum.
    EXPECT_EQ(Scalar("SELECT sum(JMJE) FROM KWO_YKYJ_JMMXB"), "50");
    // Every held summary now has rows equal to its total (10 against 10), which makes the whole
    // list consistent.
    EXPECT_EQ(manager_->GetJMSummarys()->GetListState(), 2);
}

// Mode 0 picks the relief list and mode 1 the exempt list, while a fill state of 0 does not
// filter. No Init follows the added rows, so the month has to be loaded on demand.
TEST_F(ReliefManagerTest, LoadObjectsByModeAndFillState) {
    AddPayee("P1");
    AddPayee("P2");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "20.00");
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "50.00", "0");
    AddDetail("P1", "0101", 0, kOther, kOtherNature, "100.00");
    struct Case {
        // P1's relief is filled (100.00 of 100.00, state 2) and P2's is not (state 1). P1's exempt
        // income of 20.00 has no row, so asking for state 2 in mode 1 finds nothing.
        int jmfs, txzt;
        std::vector<std::string> payees;
    } cases[] = {{0, 0, {"P1", "P2"}}, {0, 2, {"P1"}}, {0, 1, {"P2"}},
                 {0, 3, {}},           {1, 0, {"P1"}}, {1, 2, {}}};
    // One output list serves all cases, so a call that did not empty it first would show the
    // payees of the case before.
    Ref<IKWO_YKYJ_JMSummarys> out = manager_->NewJMSummarys();
    for (const Case& c : cases) {
        Ref<kwo::IKWO_YKYJ_JMQueryCondition> condition = manager_->NewJMQueryCondition();
        condition->SetJMFS(c.jmfs);
        condition->SetTXZT(c.txzt);
        ASSERT_EQ(manager_->LoadObjects(condition.get(), out.get()), 0) << ErrorMsg();
        std::vector<std::string> got;
        for (int i = 0; i < out->GetCount(); ++i)
            got.push_back(out->GetSummary(i)->GetNSRID());
        EXPECT_EQ(got, c.payees) << c.jmfs << "/" << c.txzt;
    }
    // The same objects as the manager's list.
    Ref<kwo::IKWO_YKYJ_JMQueryCondition> all = manager_->NewJMQueryCondition();
    ASSERT_EQ(manager_->LoadObjects(all.get(), out.get()), 0);
    EXPECT_EQ(out->GetSummary(0), manager_->GetJMSummarys()->GetSummary(0));
}

// Guards the clean-up, which deletes stored rows: orphans left over from the month loaded before
// must not be deleted with those of the current one.
TEST_F(ReliefManagerTest, MonthSwitchLosesNoRowOfAnotherMonth) {
    AddPayee("P1");
    // May: a relief, an exempt income and an orphan; June: a relief and an orphan.
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "30.00", "202405");
    AddDetail("P1", "0101", 0, kOther, kOtherNature, "100.00", "202405");
    AddDetail("P1", "0101", 1, kExempt, kExemptNature, "30.00", "202405");
    AddDetail("P1", "0400", 0, kOther, kOtherNature, "1.00", "202405");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "60.00", "0");
    AddDetail("P1", "0101", 0, kOther, kOtherNature, "60.00");
    AddDetail("P1", "0108", 0, kOther, kOtherNature, "2.00");

    ASSERT_EQ(manager_->Init("202405"), 0);
    // Only the 0400 row. The exempt row is matched by its mode and belongs to the exempt summary.
    EXPECT_EQ(manager_->GetOrphanSummarys()->GetCount(), 1);  // the exempt income is no orphan
    ASSERT_EQ(manager_->Init(kMonth), 0);
    ASSERT_EQ(manager_->GetOrphanSummarys()->GetCount(), 1);
    // May's 0400 orphan has left the list; with it still there, the clean-up below would take a
    // row of May.
    EXPECT_EQ(manager_->GetOrphanSummarys()->GetSummary(0)->GetSDXM(), "0108");
    ASSERT_EQ(manager_->ClearZeroList(), 0) << ErrorMsg();
    EXPECT_EQ(manager_->GetOrphanSummarys()->GetCount(), 0);
    // Only June's 0108 row is gone; May's orphan is still stored.
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{
                                "P1|202405|0101|0|SXA031901000|0099012799|100.00",
                                "P1|202405|0101|1|SXA031900700|0001011608|30.00",
                                "P1|202405|0400|0|SXA031901000|0099012799|1.00",
                                "P1|202406|0101|0|SXA031901000|0099012799|60.00",
                            }));
    // May's own clean-up takes only May's orphan.
    ASSERT_EQ(manager_->Init("202405"), 0);
    ASSERT_EQ(manager_->ClearZeroList(), 0);
    // May's relief and exempt rows and June's relief row.
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Count("SDXM = '0400'"), 0);
}

// The manager is reached through the service registration: without a registered class the category
// manager hands out null instead of failing.
TEST_F(ReliefManagerTest, CategoryManagerHandsOutTheRegisteredManagerOnly) {
    EXPECT_EQ(kwo::GetKWO_YKYJ_CategoryManager()->GetJMXXManager(), manager_);
    // The test's own reference goes first, so that it does not keep the old manager alive past the
    // release.
    manager_ = nullptr;
    // Held managers must be released too; otherwise the next call could return the old one without
    // asking the registry.
    kwo::ReleaseCategoryManagers();
    kwo::kReliefsClasses.Unregister();
    EXPECT_FALSE(kwo::GetKWO_YKYJ_CategoryManager()->GetJMXXManager());
    // The registration outlives this test, so it is put back for the tests that run after it.
    kwo::kReliefsClasses.Register();
    manager_ = kwo::GetKWO_YKYJ_CategoryManager()->GetJMXXManager();
    EXPECT_TRUE(manager_);
}

}  // namespace reliefs_test
