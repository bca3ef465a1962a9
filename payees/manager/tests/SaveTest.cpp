/*
 * Runs saves, checks and batch changes of payees through the manager against a database and
 * compares three things afterwards: the rows in the tables, the records the manager holds in
 * memory, and its error info. A save takes a list and works as one unit, so a row that is refused
 * or an exception must leave both tables and memory as they were. When the error code is 2, the
 * error message is not the text itself but the path of a report file, which the tests open with
 * ReadFile. Some tests write to the database directly with Exec, behind the manager's back, to
 * create states it does not know of.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "framework/records/DefaultProgressView.h"
#include "payees/manager/tests/PayeeFixture.h"

namespace payee_test {
namespace {

using kwo::Ref;

// A progress view that fails in the middle of a save, as a failing screen would.
class ThrowingView : public kwo::TDefaultProgressView {
  public:
    explicit ThrowingView(int at) : at_(at) {}
    // Positions other than the chosen one are ignored and do not reach the base class.
    void SetPosition(int position) override {
        if (position == at_)
            throw std::runtime_error("进度窗口异常");
    }

  private:
    // Compared for equality, so a save that skips this position never throws.
    int at_;
};

// The order given here is the order of the row numbers in a report: the third payee appears as
// 第3行. The list works on the caller's own objects, so an id filled in through the list can be read
// from the payee afterwards.
Ref<kwo::INsrItems> ListOf(kwo::ITaxNsrManager& m, const std::vector<Ref<kwo::INsrItem>>& payees) {
    Ref<kwo::INsrItems> list = m.NewNsrItems();
    for (auto& p : payees)
        list->AddNsrItem(p.get());
    return list;
}

// New ids lead with the time and a counter, so that one save's ids follow each other in the indexes.
TEST_F(PayeeTest, NewIdsAreHexadecimalInTheOrderSaved) {
    std::vector<Ref<kwo::INsrItem>> payees;
    // The birth dates run from 19900301 to 19900303, which gives three different documents; equal
    // ones would be refused as duplicates.
    for (int i = 0; i < 3; ++i)
        payees.push_back(Payee("张三" + std::to_string(i), IdNumber("1990030" + std::to_string(i + 1), 1),
                               "A00" + std::to_string(i)));
    Save(payees);
    for (size_t i = 0; i < payees.size(); ++i) {
        const std::string id = payees[i]->GetNSRID();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
        if (i > 0) {
            // Comparing the strings compares the ids, because they have equal length and the
            // digits sort before the letters A to F.
            EXPECT_LT(payees[i - 1]->GetNSRID(), id);
        }
    }
}

TEST_F(PayeeTest, SavedPayeesAreStoredAndFound) {
    auto a = Payee("张三", IdNumber("19900307", 1), "A001");
    // The apostrophe would end a string literal in SQL if the name were written unescaped.
    auto b = Payee("O'Neil", IdNumber("19850101", 2), "A002");
    // This field is stored in the table NSRJCXXFB, apart from the main record.
    b->SetWJRLXDZ_XXDZ("香港中环");
    Save({a, b});
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "成功保存2条人员信息。");
    EXPECT_EQ(manager_->GetSavedDomesticCount(), 2);
    EXPECT_EQ(a->GetNSRID().size(), 32u);
    EXPECT_EQ(Rows("SELECT XM, ZZLX, XB, CSNY, SFGY, RZSGCYLX FROM NSRJCXXZB ORDER BY GH"),
              "张三|201|1|1990-03-07|10|10\nO'Neil|201|2|1985-01-01|10|10\n");
    // A first save creates one month state from 201901 to 999999, an end that stays open until a
    // later state closes it.
    EXPECT_EQ(Rows("SELECT SDYF, BDYF, NSRZT, SFGY FROM NSRJCXXBDB WHERE NSRID='" + b->GetNSRID() + "'"),
              "201901|999999|0|10\n");
    EXPECT_EQ(Rows("SELECT WJRLXDZ_XXDZ FROM NSRJCXXFB WHERE NSRID='" + b->GetNSRID() + "'"), "香港中环\n");

    // A fresh manager reads them back with every field and its month state.
    auto other = NewManager(kAgent);
    Ref<kwo::INsrItem> found = other->FindNsrItemByNSRID(b->GetNSRID());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetXM(), "O'Neil");
    EXPECT_EQ(found->GetWJRLXDZ_XXDZ(), "香港中环");
    EXPECT_EQ(found->GetRZSGRQ(), *kwo::DateTime::FromParts(2020, 1, 1));
    EXPECT_TRUE(found->GetLZRQ().IsNoDate());
    // 202403 is no stored boundary; it is found because it lies between 201901 and 999999. The
    // ASSERT protects the use of the result on the next line.
    ASSERT_TRUE(found->GetMonthStates()->FindBySDYF("202403"));
    EXPECT_EQ(found->GetMonthStates()->FindBySDYF("202403")->GetRZSGCYLX(), 10);
    // Positions count from zero: the second payee saved is at 1, the first at 0.
    EXPECT_EQ(other->GetAllNsrItems()->FindByDocument("201", b->GetZZHM()), 1);
    EXPECT_EQ(other->GetAllNsrItems()->IndexOfGH("A001"), 0);
}

TEST_F(PayeeTest, OneBadRowSavesNothingAndIsNamed) {
    auto good1 = Payee("张三", IdNumber("19900307", 1));
    auto good2 = Payee("李四", IdNumber("19900307", 2));
    auto bad = Payee("王五", IdNumber("19000229", 3));
    auto good3 = Payee("赵六", IdNumber("19900307", 4));
    auto list = ListOf(*manager_, {good1, good2, bad, good3});
    EXPECT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), -1);
    auto error = manager_->GetErrorInfo();
    // Must hold before going on, since the next line opens the message as a file.
    ASSERT_EQ(error->GetErrorCode(), 2);
    const std::string report = ReadFile(error->GetErrorMsg());
    EXPECT_NE(report.find("第3行 姓名[王五] 证照类型[居民身份证] 证照号码[" + bad->GetZZHM() +
                          "]：身份证号码无效:日期无效,不能为零或超出当月最大值(29)"),
              std::string::npos)
        << report;
    // The report names only the refused rows, not the good ones that were dropped with them.
    EXPECT_EQ(report.find("张三"), std::string::npos);
    EXPECT_EQ(Count("NSRJCXXZB"), "0\n");
    EXPECT_EQ(Count("NSRJCXXBDB"), "0\n");
    // The good rows must not stay in memory either, or the manager would later take them for
    // stored payees.
    EXPECT_EQ(manager_->GetAllNsrItems()->GetCount(), 0);
}

// Covers both kinds of duplicate: the first row clashes with a stored payee, the third with the
// second row of the same list. Of the twins only the later one is reported.
TEST_F(PayeeTest, DuplicateDocumentsAreRefused) {
    Save({Payee("张三", IdNumber("19900307", 1))});
    auto again = Payee("张三丰", IdNumber("19900307", 1));
    auto twin1 = Payee("甲", IdNumber("19900307", 8));
    auto twin2 = Payee("乙", IdNumber("19900307", 8));
    auto list = ListOf(*manager_, {again, twin1, twin2});
    EXPECT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), -1);
    const std::string report = ReadFile(manager_->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(
        report.find("第1行 姓名[张三丰] 证照类型[居民身份证] 证照号码[" + again->GetZZHM() +
                    "]：保存失败，人员 [证照类型:居民身份证] [证照号码:" + again->GetZZHM() + "]已存在。"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("第3行 姓名[乙]"), std::string::npos) << report;
    EXPECT_EQ(report.find("第2行"), std::string::npos) << report;
    EXPECT_EQ(Count("NSRJCXXZB"), "1\n");
}

TEST_F(PayeeTest, AFailureWhileWritingUndoesTheRowsBefore) {
    std::vector<Ref<kwo::INsrItem>> payees;
    for (int i = 0; i < 5; ++i)
        payees.push_back(Payee("人员" + std::to_string(i), IdNumber("19900307", i)));
    // Another program stored the fourth payee's id after this manager loaded: the database refuses it.
    payees[3]->SetNSRID("FEEDFACE");
    // Written directly, so the manager cannot foresee the clash and meets it only when it writes
    // the row.
    Exec("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM) VALUES (1, 'FEEDFACE', '别人')");
    auto list = ListOf(*manager_, payees);
    EXPECT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 2);
    EXPECT_NE(ReadFile(manager_->GetErrorInfo()->GetErrorMsg()).find("第4行 姓名[人员3]"), std::string::npos);
    // The one row left is the one inserted by hand; the three payees before the clash are gone,
    // along with their month states.
    EXPECT_EQ(Count("NSRJCXXZB"), "1\n");
    EXPECT_EQ(Count("NSRJCXXBDB"), "0\n");
    EXPECT_EQ(manager_->GetAllNsrItems()->GetCount(), 0);
}

TEST_F(PayeeTest, AnExceptionWhileWritingUndoesTheRowsBefore) {
    std::vector<Ref<kwo::INsrItem>> payees;
    for (int i = 0; i < 5; ++i)
        payees.push_back(Payee("人员" + std::to_string(i), IdNumber("19900307", i)));
    auto list = ListOf(*manager_, payees);
    // With five payees, position 3 falls in the middle of the work.
    Ref<kwo::IProgressView> view(new ThrowingView(3));
    // The exception does not reach the caller: it becomes the result -1, and its text goes into
    // the report.
    EXPECT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", view.get(), 0), -1);
    EXPECT_NE(ReadFile(manager_->GetErrorInfo()->GetErrorMsg()).find("进度窗口异常"), std::string::npos);
    EXPECT_EQ(Count("NSRJCXXZB"), "0\n");
    // A transaction left open would get in the way of the next save.
    EXPECT_FALSE(db_->InTransaction());
    // The manager is still usable.
    Save(payees);
    EXPECT_EQ(Count("NSRJCXXZB"), "5\n");
}

TEST_F(PayeeTest, UpdateMovesTheMonthStateAndDeleteRemovesEverything) {
    auto p = Payee("张三", IdNumber("19900307", 1));
    Save({p});
    // An update takes effect from the income month. With 202405 the old state is closed at 202404
    // and the new one begins at 202405.
    ASSERT_EQ(manager_->SetIncomeMonth("202405"), 0);
    auto edited = manager_->NewNsrItem();
    // The edit is made on a copy, which takes the id along; UPDATE finds the stored payee by that
    // id.
    edited->AssignFrom(p.get());
    edited->SetNSRZT(1);
    // Status 1 is refused without a leaving date, so the two are set together.
    edited->SetLZRQ(*kwo::DateTime::FromParts(2024, 5, 20));
    edited->SetXM("张三改");
    Save({edited}, "UPDATE");
    EXPECT_EQ(Rows("SELECT SDYF, BDYF, NSRZT FROM NSRJCXXBDB ORDER BY SDYF"),
              "201901|202404|0\n202405|999999|1\n");
    EXPECT_EQ(Rows("SELECT XM, NSRZT, LZRQ FROM NSRJCXXZB"), "张三改|1|2024-05-20\n");
    // The manager's own record follows the saved copy.
    Ref<kwo::INsrItem> held = manager_->FindNsrItemByNSRID(p->GetNSRID());
    EXPECT_EQ(held->GetXM(), "张三改");
    // 202406 falls into the new state and 202401 into the old one, so past months keep their
    // status.
    EXPECT_TRUE(held->GetMonthStates()->FindBySDYF("202406")->IsAbnormal());
    EXPECT_FALSE(held->GetMonthStates()->FindBySDYF("202401")->IsAbnormal());

    Save({held}, "DELETE");
    // Count returns text, so this joins three results and does not add them up; a row left in any
    // of the tables would show.
    EXPECT_EQ(Count("NSRJCXXZB") + Count("NSRJCXXBDB") + Count("NSRJCXXFB"), "0\n0\n0\n");
    EXPECT_FALSE(manager_->FindNsrItemByNSRID(p->GetNSRID()));
}

// An explicit UPDATE does not turn into an insert when the id is not known.
TEST_F(PayeeTest, UpdateOfAnUnknownPayeeIsRefused) {
    auto p = Payee("张三", IdNumber("19900307", 1));
    p->SetNSRID("NOSUCHID");
    auto list = ListOf(*manager_, {p});
    EXPECT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=UPDATE;", nullptr, 0), -1);
    EXPECT_NE(ReadFile(manager_->GetErrorInfo()->GetErrorMsg()).find("人员信息不存在。"), std::string::npos);
}

TEST_F(PayeeTest, SaveWithoutTypeInsertsOrUpdatesById) {
    auto p = Payee("张三", IdNumber("19900307", 1));
    Save({p});
    p->SetXM("张三二");
    auto q = Payee("李四", IdNumber("19900307", 2));
    std::string params;
    ASSERT_EQ(manager_->Init(params, nullptr), 0);
    // Init fills in the agent but no SAVETYPE, so the save below must choose for each payee: the
    // first has an id from its earlier save and is updated, the second has none and is inserted.
    EXPECT_EQ(params, "KJYWRID=1;");
    auto list = ListOf(*manager_, {p, q});
    ASSERT_EQ(manager_->SaveNsrItems(list.get(), params, nullptr, 0), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Rows("SELECT XM FROM NSRJCXXZB ORDER BY XM"), "张三二\n李四\n");
}

TEST_F(PayeeTest, IdsByDocumentComeFromTheCurrentAgentOnly) {
    const std::string number = IdNumber("19900307", 1);
    auto other = NewManager(2);
    auto theirs = other->NewNsrItem();
    // The temporary payee lives until the end of this statement, long enough to be copied from.
    theirs->AssignFrom(Payee("张三", number).get());
    auto list = ListOf(*other, {theirs});
    ASSERT_EQ(other->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), 0);

    // The same person is new to agent 1: no id of agent 2 is lent, and the save is not refused.
    auto mine = Payee("张三", number);
    auto batch = ListOf(*manager_, {mine});
    // The result is the number of payees that received an id: 0 here, and 1 once this agent has
    // stored the person.
    EXPECT_EQ(manager_->FillNsrIDByDocument(batch.get()), 0);
    EXPECT_TRUE(mine->GetNSRID().empty());
    Save({mine});
    EXPECT_NE(mine->GetNSRID(), theirs->GetNSRID());

    auto again = Payee("张三", number);
    auto batch2 = ListOf(*manager_, {again});
    EXPECT_EQ(manager_->FillNsrIDByDocument(batch2.get()), 1);
    EXPECT_EQ(again->GetNSRID(), mine->GetNSRID());
    // One row for each agent: the same person is stored twice, under different ids.
    EXPECT_EQ(Rows("SELECT KJYWRID, COUNT(*) FROM NSRJCXXZB GROUP BY KJYWRID"), "1|1\n2|1\n");
}

TEST_F(PayeeTest, ManagerCheckOfDocumentAndJobNumber) {
    auto a = Payee("张三", IdNumber("19900307", 1), "A001");
    Save({a});
    std::string text;
    auto same = Payee("张三丰", IdNumber("19900307", 1));
    // -1 refuses the payee, 4 asks the user a question, and 0 lets the payee pass. The text for
    // the first two comes back through the second argument.
    EXPECT_EQ(manager_->CheckNsrItem(same.get(), text, "SAVETYPE=INSERT;"), -1);
    EXPECT_EQ(text, "保存失败，人员 [证照类型:居民身份证] [证照号码:" + a->GetZZHM() + "]已存在。");
    auto b = Payee("李四", IdNumber("19900307", 2), "A001");
    EXPECT_EQ(manager_->CheckNsrItem(b.get(), text, "SAVETYPE=INSERT;EDITGH=1;"), 4);
    EXPECT_EQ(text, "工号[A001]已被人员[张三]使用，是否继续保存？");
    // The job number A001 is still taken, but with EDITGH=0 it is not asked about.
    EXPECT_EQ(manager_->CheckNsrItem(b.get(), text, "SAVETYPE=INSERT;EDITGH=0;"), 0);
    // Its own record, modified, meets no duplicate.
    a->SetXM("张三三");
    EXPECT_EQ(manager_->CheckNsrItem(a.get(), text, "SAVETYPE=UPDATE;EDITGH=1;"), 0) << text;
    b->SetXM("");
    // The payee's own rules are checked here too, not only clashes with others.
    EXPECT_EQ(manager_->CheckNsrItem(b.get(), text, "SAVETYPE=INSERT;"), -1);
    EXPECT_EQ(text, "人员[姓名]未填写。");
}

TEST_F(PayeeTest, BatchUpdateNumbersJobNumbersAndRefusesAsAWhole) {
    std::vector<Ref<kwo::INsrItem>> payees;
    for (int i = 0; i < 3; ++i)
        payees.push_back(Payee("人员" + std::to_string(i), IdNumber("19900307", i)));
    Save(payees);
    auto list = ListOf(*manager_, payees);
    // The value is a starting number: each further payee gets the next one, with the width kept,
    // so RD0099 is followed by RD0100.
    ASSERT_EQ(manager_->BatchUpdateProp(list.get(), "GH", "RD0098", "%q", nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Rows("SELECT GH FROM NSRJCXXZB ORDER BY GH"), "RD0098\nRD0099\nRD0100\n");
    // The records in memory follow the batch change without a reload.
    EXPECT_EQ(manager_->FindNsrItemByNSRID(payees[2]->GetNSRID())->GetGH(), "RD0100");

    // Abnormal without a leaving date breaks the rules for every one: nothing changes.
    EXPECT_EQ(manager_->BatchUpdateProp(list.get(), "NSRZT", "1", "%s", nullptr), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 2);
    EXPECT_EQ(Rows("SELECT DISTINCT NSRZT FROM NSRJCXXZB"), "0\n");
    EXPECT_EQ(manager_->FindNsrItemByNSRID(payees[0]->GetNSRID())->GetNSRZT(), 0);

    // The leaving date has to come first. Each batch change is checked against the rules by
    // itself, so the status alone was refused above and is accepted once the date is stored.
    ASSERT_EQ(manager_->BatchUpdateProp(list.get(), "LZRQ", "2024-06-30", "%q", nullptr), 0);
    ASSERT_EQ(manager_->BatchUpdateProp(list.get(), "NSRZT", "1", "%s", nullptr), 0);
    EXPECT_EQ(Rows("SELECT DISTINCT NSRZT, LZRQ FROM NSRJCXXZB"), "1|2024-06-30\n");

    // Only the properties of the dialog, with values of their kind.
    EXPECT_EQ(manager_->BatchUpdateProp(list.get(), "XM", "x", "%q", nullptr), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "不支持批量修改[XM]。");
    // A status must be a plain number; this text is refused before it can become part of the
    // statement.
    EXPECT_EQ(manager_->BatchUpdateProp(list.get(), "NSRZT", "1 OR 1=1", "%s", nullptr), -1);
    // The three names still stand, so the refused change of XM wrote nothing.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM NSRJCXXZB WHERE XM LIKE '人员%'"), "3\n");
}

TEST_F(PayeeTest, CheckBeforeDeclareListsPayeesThatBreakTheRules) {
    Save({Payee("张三", IdNumber("19900307", 1))});
    EXPECT_EQ(manager_->CheckBeforeDeclare("", nullptr), 0);
    Exec("UPDATE NSRJCXXZB SET LXDH = ''");
    // The phone was cleared in the database only; without a reload the manager would check its old
    // copy and find nothing.
    ASSERT_EQ(manager_->Reload(), 0);
    // The result is the number of payees that break the rules, and the list of them waits as a
    // file behind GetPendingResult.
    EXPECT_EQ(manager_->CheckBeforeDeclare("", nullptr), 1);
    ASSERT_TRUE(manager_->HasPendingResult());
    EXPECT_NE(ReadFile(manager_->GetPendingResult()).find("请填写人员正确的11位电话号码。"),
              std::string::npos);
}

// Without the global services there is no way to the bureau: each exchange says so and changes nothing.
TEST_F(PayeeTest, BureauExchangesWithoutTheGlobalServicesFailAndChangeNothing) {
    auto p = Payee("张三", IdNumber("19900307", 1));
    Save({p});
    auto list = manager_->NewNsrItems();
    list->AddNsrItem(p.get());
    // Name and both states are noted here and compared after each call, so a partial change would
    // show.
    const std::string before = Rows("SELECT XM, SBZT, RZZT FROM NSRJCXXZB");
    const struct {
        const char* prefix;
        std::function<int()> call;
    } cases[] = {
        {"人员信息报送失败：", [&] { return manager_->SubmitNsrItems(list.get(), "", nullptr); }},
        {"获取身份验证结果失败：", [&] { return manager_->FetchVerifyResults(list.get(), nullptr); }},
        {"查询人员采集信息失败：", [&] { return manager_->QueryCollectedInfo(1, list.get(), nullptr); }},
        {"获取税务机关登记的姓名失败：", [&] { return manager_->UpdateNsrName(p.get(), "", nullptr); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), -1) << c.prefix;
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // message begins with the prefix.
        EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg().rfind(c.prefix, 0), 0u)
            << manager_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Rows("SELECT XM, SBZT, RZZT FROM NSRJCXXZB"), before) << c.prefix;
    }
    // Having nobody to ask about is a success with a message, while submitting an empty list below
    // is an error.
    EXPECT_EQ(manager_->FetchFeedback(nullptr), 0);  // nobody waits: nothing to ask
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "没有等待反馈的人员。");
    EXPECT_EQ(manager_->SubmitNsrItems(manager_->NewNsrItems().get(), "", nullptr), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "没有要报送的人员信息。");
}

}  // namespace
}  // namespace payee_test
