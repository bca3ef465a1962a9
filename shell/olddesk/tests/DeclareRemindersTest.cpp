// The declaration reminders on the shipped schema: once per month and kind, both kinds of income looked
// at, paid only when every declared kind is.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLift.h"
#include "shell/olddesk/DeclareReminders.h"
#include "testing/ShownTexts.h"

namespace {

namespace fs = std::filesystem;
using namespace kwo::olddesk;

// Each test lifts a throwaway database to the shipped schema, fills income rows around month
// 201812, calls ShowWSBCGWJKCGTX and compares two results: the boxes recorded by the scripted UI
// service and the rows in YWTX. Declarations come from the declarations_ map, which
// context_.findDeclaration reads at each call, so a test can change them between calls. A row left
// in YWTX silences the same reminder for that agent and month, so a test that expects it again
// first deletes the rows.
const char* const kNotDeclared =
    "系统检测到2018年12月份存在已填写但未申报成功的收入数据，请确认！如无需申报或已申报成功，请忽略该提示!";
const char* const kNotPaid = "系统检测到2018年12月份存在需缴款的申报数据，请确认！如已缴款请忽略该提示。";

class DeclareRemindersTest : public ::testing::Test {
  protected:
    // The order matters: the service library must run before the UI service and the database are
    // asked for, and the schema must be lifted before the reminder table is checked. A failed
    // ASSERT leaves only SetUp; gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/olddesk-remind-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ui_ = ServiceFactory()->FindNamed<kwo::IUIService>("Default");
        script_ = kwo::Query<kwo::IUIScript>(ui_.get());
        ASSERT_TRUE(script_);
        std::string error;
        db_ = kwo::OpenDBMechanism((dir_ / "GRSDS.db").string(), "olddesk-key", error);
        ASSERT_TRUE(db_) << error;
        kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(lift->Execute(std::string(KWO_SOURCE_DIR) + "/resources/Configs/DBUpgrade.xml", db_.get(),
                                nullptr),
                  0)
            << lift->GetErrorMsg();
        // A lift that returns 0 is not enough; the table that keeps the reminders must really have
        // come out of it.
        ASSERT_TRUE(db_->TableExists("YWTX"));
        // IF NOT EXISTS keeps the definition made by the lift and otherwise supplies the few
        // columns the inserts below use.
        for (const char* sql :
             {"CREATE TABLE IF NOT EXISTS XSGZRSDB (KJYWRID INTEGER, SDYF TEXT, NSRID TEXT)",
              "CREATE TABLE IF NOT EXISTS ZCGZXJMXB (KJYWRID INTEGER, SDYF TEXT, SDXM TEXT)",
              "CREATE TABLE IF NOT EXISTS NJLQB (KJYWRID INTEGER, SDYF TEXT, SDXM TEXT)"})
            ASSERT_TRUE(Exec(sql)) << sql;
        context_.db = db_.get();
        context_.agentId = 5;
        context_.itemTables = {"ZCGZXJMXB", "NJLQB"};
        context_.ui = ui_.get();
        // The map is searched at call time through the captured this. Only 201812 can have a
        // declaration: with SB0603 in the map, a question for 201811 still returns an empty
        // optional.
        context_.findDeclaration = [this](const std::string& kind, const std::string& month) {
            std::optional<TRemindDeclaration> found;
            if (auto it = declarations_.find(kind); it != declarations_.end() && month == "201812")
                found = it->second;
            return found;
        };
    }
    // context_ holds plain pointers into db_ and ui_, so it is emptied first. The counted
    // references go next, before the library behind them is shut down, and the folder is removed
    // last with the overload that does not throw.
    void TearDown() override {
        context_ = {};
        db_ = nullptr;
        script_ = nullptr;
        ui_ = nullptr;
        UnServiceFactory();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Exec(const std::string& sql) { return db_->NewCommand()->ExecSQL(sql); }
    // The texts of the information boxes shown since the last call.
    std::vector<std::string> Shown() { return kwo_test::ShownTexts(script_.get(), true); }
    // Flattens YWTX into one text, each row as five values joined by "|" and closed by ";".
    // Sorting by YWTXM fixes the order, and GXSJ enters by its length only, so its content is not
    // pinned.
    std::string Reminders() {
        kwo::Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT KJYWRID, SDYF, YWTXM, YWTXZ, LENGTH(GXSJ) FROM YWTX ORDER BY YWTXM"));
        std::string out;
        for (; !q->IsEof(); q->Next())
            out += q->GetFields()->GetField(0)->AsString() + "|" + q->GetFields()->GetField(1)->AsString() +
                   "|" + q->GetFields()->GetField(2)->AsString() + "|" +
                   q->GetFields()->GetField(3)->AsString() + "|" + q->GetFields()->GetField(4)->AsString() +
                   ";";
        return out;
    }

    fs::path dir_;
    kwo::Ref<kwo::IUIService> ui_;
    kwo::Ref<kwo::IUIScript> script_;
    kwo::Ref<kwo::IDBMechanism> db_;
    // Keyed by declaration kind; it starts empty in each test because gtest builds a new fixture
    // object for every one.
    std::map<std::string, TRemindDeclaration> declarations_;
    TReminderContext context_;
};

TEST_F(DeclareRemindersTest, AMonthFilledButNotDeclaredIsRemindedOnce) {
    // Agent 6's row lies in another month, so at first it gives neither agent anything to be
    // reminded of in 201812.
    ASSERT_TRUE(
        Exec("INSERT INTO NJLQB (KJYWRID, SDYF, SDXM) VALUES (5, '201812', '0103'), (6, '201811', '0101')"));
    // A first value of 2 still counts as not declared; the kinds treated as declared further down
    // carry 3.
    declarations_["SB0603"] = {2, 0, "W1"};
    ShowWSBCGWJKCGTX(context_, "201812");
    EXPECT_EQ(Shown(), std::vector<std::string>{kNotDeclared});
    EXPECT_EQ(Reminders(), "5|201812|WSBCGTX|1|19;");
    // The next start finds the row.
    ShowWSBCGWJKCGTX(context_, "201812");
    EXPECT_TRUE(Shown().empty());
    // Another agent's reminder of the same month is its own.
    context_.agentId = 6;
    // Agent 6 needs income of its own in this month, otherwise an empty result would say nothing
    // about the separation of agents.
    ASSERT_TRUE(Exec("INSERT INTO NJLQB (KJYWRID, SDYF, SDXM) VALUES (6, '201812', '0101')"));
    ShowWSBCGWJKCGTX(context_, "201812");
    EXPECT_EQ(Shown(), std::vector<std::string>{kNotDeclared});
}

// Each row misses one condition: the first has the right month but a NULL SDXM, the second has an
// item but belongs to 201811. With no YWTX row written, the reminder is still free to appear once
// income is filled in.
TEST_F(DeclareRemindersTest, AMonthWithoutIncomeShowsAndWritesNothing) {
    ASSERT_TRUE(Exec(
        "INSERT INTO ZCGZXJMXB (KJYWRID, SDYF, SDXM) VALUES (5, '201812', NULL), (5, '201811', '0101')"));
    ShowWSBCGWJKCGTX(context_, "201812");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Reminders(), "");
}

TEST_F(DeclareRemindersTest, WagesBesideRestrictedStockNeedTheirOwnDeclaration) {
    ASSERT_TRUE(Exec("INSERT INTO XSGZRSDB (KJYWRID, SDYF, NSRID) VALUES (5, '201812', 'P1')"));
    ASSERT_TRUE(Exec("INSERT INTO ZCGZXJMXB (KJYWRID, SDYF, SDXM) VALUES (5, '201812', '0101')"));
    // Covers the stock only. The wages row has no SB0603 beside it, and that alone brings up the
    // not-declared text.
    declarations_["SB0636"] = {3, 1, "W36"};
    const TIncomeData data = HasIncomeData(context_, "201812");
    EXPECT_TRUE(data.stock);
    EXPECT_TRUE(data.income);
    ShowWSBCGWJKCGTX(context_, "201812");
    EXPECT_EQ(Shown(), std::vector<std::string>{kNotDeclared});
    // Restricted stock alone, declared and paid: nothing to remind.
    ASSERT_TRUE(Exec("DELETE FROM ZCGZXJMXB"));
    // Without this the reminder row from above would silence the call, and the empty result would
    // prove nothing about the paid stock declaration.
    ASSERT_TRUE(Exec("DELETE FROM YWTX"));
    ShowWSBCGWJKCGTX(context_, "201812");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(DeclareRemindersTest, PaidOnlyWhenEveryDeclaredKindIsPaid) {
    ASSERT_TRUE(Exec("INSERT INTO ZCGZXJMXB (KJYWRID, SDYF, SDXM) VALUES (5, '201812', '0101')"));
    // Three vouchers for agent 5's checks: W11 printed twice, W03 never printed, and W36 printed
    // but owned by agent 7.
    ASSERT_TRUE(Exec(
        "INSERT INTO YHDJKPZXXB (KJYWRID, WYSBH, DYCS) VALUES (5, 'W11', 2), (5, 'W03', 0), (7, 'W36', 1)"));
    // A kind is paid by a second value such as 1 or 3, or by a printed voucher of the same agent.
    // In the fourth case W11 has 2 prints but W03 has 0, so the result is false; taking over only
    // the last kind's answer would give true.
    struct Case {
        const char* name;
        std::map<std::string, TRemindDeclaration> declarations;
        bool paid;
    } cases[] = {
        {"paid by state", {{"SB0603", {3, 1, "W03"}}}, true},
        {"paid by state 3", {{"SB0603", {3, 3, "W03"}}}, true},
        {"voucher never printed", {{"SB0603", {3, 0, "W03"}}}, false},
        {"the last kind paid by a printed voucher, the first not",
         {{"SB0603", {3, 0, "W03"}}, {"SB0611", {3, 0, "W11"}}},
         false},
        {"each paid its way", {{"SB0603", {3, 1, "W03"}}, {"SB0611", {3, 0, "W11"}}}, true},
        {"another agent's voucher", {{"SB0603", {3, 1, "W03"}}, {"SB0636", {3, 0, "W36"}}}, false},
    };
    for (const Case& c : cases) {
        declarations_ = c.declarations;
        EXPECT_EQ(IsPaid(context_, "201812"), c.paid) << c.name;
        // An unpaid case leaves its reminder row, which would silence the next unpaid case.
        ASSERT_TRUE(Exec("DELETE FROM YWTX"));
        ShowWSBCGWJKCGTX(context_, "201812");
        EXPECT_EQ(Shown(), c.paid ? std::vector<std::string>{} : std::vector<std::string>{kNotPaid})
            << c.name;
    }
    // Unpaid like the last case, whose YWTX row was not deleted this time.
    declarations_ = {{"SB0603", {3, 0, "W03"}}};
    ShowWSBCGWJKCGTX(context_, "201812");  // the not-paid reminder was given
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Reminders(), "5|201812|WJKCGTX|1|19;");
}

TEST_F(DeclareRemindersTest, AMissingTableCountsAsNoData) {
    ASSERT_TRUE(Exec("DROP TABLE XSGZRSDB"));
    // The unreadable table stands first on purpose of order: ZCGZXJMXB holds a matching row below,
    // yet it is never reached.
    context_.itemTables = {"KWO_NO_SUCH_TABLE", "ZCGZXJMXB"};
    ASSERT_TRUE(Exec("INSERT INTO ZCGZXJMXB (KJYWRID, SDYF, SDXM) VALUES (5, '201812', '0101')"));
    const TIncomeData data = HasIncomeData(context_, "201812");
    EXPECT_FALSE(data.stock);
    EXPECT_FALSE(data.income);  // the walk stops at the table it cannot read
    ShowWSBCGWJKCGTX(context_, "201812");
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
