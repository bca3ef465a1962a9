#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schema/tests/SchemaFixture.h"

namespace schema_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kCsbTable =
    "<TableUpgrade><table type=\"ADD\" name=\"CSB\"><fielddefs>"
    "<fielddef name=\"CSLX\" datatype=\"string\" length=\"50\" allownull=\"false\"/>"
    "<fielddef name=\"CSM\" datatype=\"string\" length=\"50\" allownull=\"false\"/>"
    "<fielddef name=\"CSZ\" datatype=\"string\" length=\"500\"/>"
    "</fielddefs><primarykey name=\"PK_CSB\"><field name=\"CSLX\"/><field name=\"CSM\"/></primarykey>"
    "</table></TableUpgrade>";

// A small schema history: 1.0 makes CSB and T1, 1.1 adds a column, 1.2 fills it and adds a row.
std::string History() {
    return Step("1.0", kCsbTable) +
           Step("1.0",
                "<TableUpgrade><table type=\"ADD\" name=\"T1\"><fielddefs>"
                "<fielddef name=\"ID\" datatype=\"int\" length=\"0\" allownull=\"false\"/>"
                "<fielddef name=\"JE\" datatype=\"money\" length=\"0\" default=\"0\"/>"
                "</fielddefs><primarykey><field name=\"ID\"/></primarykey></table></TableUpgrade>" +
                    Sql("INSERT INTO T1 (ID, JE) VALUES (1, 2.5);")) +
           Step("1.1",
                "<FieldADD><field table=\"T1\" name=\"BZ\" datatype=\"int\" length=\"0\"/></FieldADD>") +
           Step("1.2",
                "<FieldUpgrade><field table=\"T1\" Fieldname=\"BZ\" Value=\"5\" where=\"ID=1\"/>"
                "</FieldUpgrade>" +
                    Sql("INSERT INTO T1 (ID, JE, BZ) VALUES (2, 3, 7);"));
}

TEST_F(SchemaTest, NewDatabaseIsCreatedAtTheLastVersion) {
    ASSERT_EQ(Run(WriteUpgrade(History())), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Version(), "1.2\n");
    EXPECT_EQ(Rows("SELECT ID, JE, BZ FROM T1 ORDER BY ID"), "1|2.5|5\n2|3|7\n");
    // The statement as the dialect writes it.
    EXPECT_EQ(Rows("SELECT sql FROM sqlite_master WHERE name='CSB'"),
              "CREATE TABLE CSB (\r\nCSLX VARCHAR(50)  NOT NULL,\r\nCSM VARCHAR(50)  NOT NULL,\r\n"
              "CSZ VARCHAR(500),\r\nPRIMARY KEY (CSLX  , CSM  )\r\n)\n");
    EXPECT_THAT(Rows("SELECT sql FROM sqlite_master WHERE name='T1'"),
                HasSubstr("\r\nJE CURRENCY DEFAULT 0"));

    const std::string macs = MacAddresses();
    const std::string id = Rows("SELECT CSZ FROM CSB WHERE CSLX='SYSTEM' AND CSM='DBWYID'");
    if (macs.empty()) {
        EXPECT_EQ(id, "");
    } else {
        EXPECT_THAT(id, StartsWith(macs.substr(0, macs.find('\n')) + "_"));
        EXPECT_EQ(id.size(), macs.substr(0, macs.find('\n')).size() + 1 + 14 + 1);
    }

    // A second run finds nothing to do and changes nothing.
    const std::string before = Snapshot();
    EXPECT_EQ(Run(WriteUpgrade(History())), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SchemaTest, OlderDatabaseIsUpgradedStepByStepInVersionOrder) {
    // Listed newest first: 1.2 fills the column that 1.1 adds, so only ascending order can succeed.
    const std::string file = WriteUpgrade(
        Step("1.2",
             "<FieldUpgrade><field table=\"T1\" Fieldname=\"BZ\" Value=\"5\" "
             "where=\"ID=1\"/></FieldUpgrade>") +
        Step("1.1", "<FieldADD><field table=\"T1\" name=\"BZ\" datatype=\"int\" length=\"0\"/></FieldADD>") +
        Step("1.0",
             "<TableUpgrade><table type=\"ADD\" name=\"NEVER\"><fielddefs>"
             "<fielddef name=\"A\" datatype=\"int\" length=\"0\"/></fielddefs></table></TableUpgrade>"));
    MakeCsbAt("1.0");
    Exec("CREATE TABLE T1 (ID INTEGER NOT NULL PRIMARY KEY)");
    Exec("INSERT INTO T1 (ID) VALUES (1)");

    ASSERT_EQ(Run(file), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Rows("SELECT ID, BZ FROM T1"), "1|5\n");
    EXPECT_FALSE(db_->TableExists("NEVER"));  // step 1.0 is not newer than the database
    EXPECT_EQ(Version(), "1.2\n");
}

TEST_F(SchemaTest, VersionsAreOrderedAsNumbers) {
    // The database at 1.9: 1.10 is newer, 1.8 and V1.9 are not; V2.0.1 loses its "V".
    MakeCsbAt("1.9");
    const std::string file =
        WriteUpgrade(Step("1.10", Sql("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES ('T', '1.10', '');")) +
                     Step("1.8", Sql("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES ('T', '1.8', '');")) +
                     Step("V1.9", Sql("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES ('T', 'V1.9', '');")) +
                     Step("V2.0.1", Sql("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES ('T', 'V2.0.1', '');")) +
                     Step("", Sql("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES ('T', 'empty', '');")));
    ASSERT_EQ(Run(file), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Rows("SELECT CSM FROM CSB WHERE CSLX='T' ORDER BY rowid"), "1.10\nV2.0.1\n");
    EXPECT_EQ(Version(), "V2.0.1\n");
}

TEST_F(SchemaTest, BrokenStepRollsEverythingBack) {
    MakeCsbAt("1.0");
    Exec("CREATE TABLE T1 (ID INTEGER NOT NULL PRIMARY KEY, XM VARCHAR(20))");
    Exec("INSERT INTO T1 (ID, XM) VALUES (1, '张三')");
    const std::string before = Snapshot();

    struct Case {
        const char* what;
        std::string broken;        // the body of step 1.2
        std::string messageStart;  // what the message begins with
        std::string messagePart;   // and holds
    };
    const std::vector<Case> cases = {
        {"bad sql", Sql("UPDATE T1 SET XM='李四';INSERT INTO NOPE VALUES (1);"), "BMXXB 插入数据失败||",
         "no such table: NOPE"},
        {"create fails",
         "<TableUpgrade><table type=\"add\" name=\"T2\"><fielddefs/><primarykey><field "
         "name=\"A\"/></primarykey>"
         "</table></TableUpgrade>",
         "新增[T2]表失败！||CREATE TABLE T2", ""},
        {"column fails",
         "<FieldADD><field table=\"T1\" name=\"NN\" datatype=\"int\" length=\"0\" "
         "allownull=\"FALSE\"/></FieldADD>",
         "更新T1表，字段NN，失败||ALTER TABLE T1 ADD NN INTEGER NOT NUll ", ""},
        {"value fails",
         "<FieldUpgrade><field table=\"T1\" Fieldname=\"NOPE\" Value=\"1\" where=\"1=1\"/></FieldUpgrade>",
         "更新T1表NOPE字段值失败||UPDATE T1 SET NOPE = 1 WHERE 1=1", "NOPE"},
        {"length not a number",
         "<FieldADD><field table=\"T1\" name=\"X\" datatype=\"blob\" length=\"ten\"/></FieldADD>",
         "属性[length]", "ten"},
        {"value not a number",
         "<FieldUpgrade><field table=\"T1\" Fieldname=\"XM\" Value=\"\" where=\"1=1\"/></FieldUpgrade>",
         "属性[Value]", ""},
        {"key column without name",
         "<TableUpgrade><table type=\"ADD\" name=\"T3\"><fielddefs><fielddef name=\"A\" datatype=\"int\" "
         "length=\"0\"/></fielddefs><primarykey><field Sort=\"asc\"/></primarykey></table></TableUpgrade>",
         "primarykey 的 field 的 name 为空", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Step 1.1 is sound and runs first; its work must go as well.
        const std::string file = WriteUpgrade(
            Step("1.1",
                 "<TableUpgrade><table type=\"ADD\" name=\"T9\"><fielddefs><fielddef name=\"A\" "
                 "datatype=\"int\" "
                 "length=\"0\"/></fielddefs></table></TableUpgrade>"
                 "<FieldADD><field table=\"T1\" name=\"BZ\" datatype=\"string\" length=\"10\"/></FieldADD>" +
                     Sql("UPDATE T1 SET XM='王五';")) +
            Step("1.2", c.broken) + Step("1.3", Sql("DELETE FROM T1;")));
        EXPECT_EQ(Run(file), -1);
        EXPECT_THAT(lift_->GetErrorMsg(), StartsWith(c.messageStart));
        EXPECT_THAT(lift_->GetErrorMsg(), HasSubstr(c.messagePart));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(db_->InTransaction());
    }
    EXPECT_EQ(Version(), "1.0\n");
}

TEST_F(SchemaTest, FileNameAndFileProblems) {
    MakeCsbAt("1.0");
    const std::string good = WriteUpgrade(Step("1.1", Sql("UPDATE CSB SET CSZ=CSZ;")), "UP.XML");
    EXPECT_EQ(Run(good), 0) << lift_->GetErrorMsg();

    const std::string bak = WriteUpgrade(Step("1.2", ""), "upgrade.xml.bak");
    EXPECT_EQ(Run(bak), -1);
    EXPECT_EQ(lift_->GetErrorMsg(), bak + "文件不存在或者不是xml");

    EXPECT_EQ(Run((dir_ / "missing.xml").string()), -1);
    EXPECT_THAT(lift_->GetErrorMsg(), HasSubstr("不存在或无法读取"));

    std::ofstream(dir_ / "broken.xml") << "<UpgradeInfo><SchemaLift>";
    EXPECT_EQ(Run((dir_ / "broken.xml").string()), -1);
    EXPECT_THAT(lift_->GetErrorMsg(), HasSubstr("解析失败"));

    std::ofstream(dir_ / "root.xml") << "<Upgrade/>";
    EXPECT_EQ(Run((dir_ / "root.xml").string()), -1);
    EXPECT_THAT(lift_->GetErrorMsg(), HasSubstr("根节点不是UpgradeInfo"));

    EXPECT_EQ(lift_->Execute(good, nullptr, nullptr), -1);
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Version(), "1.1\n");
}

TEST_F(SchemaTest, NoticesDoNotFailTheRun) {
    MakeCsbAt("1.0");
    Exec("CREATE TABLE T1 (ID INTEGER)");
    const std::string file = WriteUpgrade(
        Step("1.1",
             "<TableUpgrade><table type=\"ADD\" name=\"T1\"/><table type=\"Delete\" name=\"GONE\"/>"
             "<table type=\"Other\" name=\"CSB\"/></TableUpgrade>"
             "<FieldADD><field table=\"T1\" name=\"ID\" datatype=\"int\" length=\"x\"/></FieldADD>"));
    ASSERT_EQ(Run(file), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(lift_->GetErrorMsg(), "字段已经存在");
    EXPECT_TRUE(db_->TableExists("CSB"));
}

TEST_F(SchemaTest, DropsTables) {
    MakeCsbAt("1.0");
    Exec("CREATE TABLE OLD_T (ID INTEGER)");
    ASSERT_EQ(Run(WriteUpgrade(
                  Step("1.1", "<TableUpgrade><table type=\"DELETE\" name=\"OLD_T\"/></TableUpgrade>"))),
              0)
        << lift_->GetErrorMsg();
    EXPECT_FALSE(db_->TableExists("OLD_T"));
}

TEST_F(SchemaTest, DatabaseWithoutCsbTakesEveryStep) {
    ASSERT_EQ(Run(WriteUpgrade(Step("0.1",
                                    "<TableUpgrade><table type=\"ADD\" name=\"T1\"><fielddefs>"
                                    "<fielddef name=\"A\" datatype=\"int\" length=\"0\"/></fielddefs>"
                                    "</table></TableUpgrade>"))),
              0);
    EXPECT_TRUE(db_->TableExists("T1"));
    EXPECT_FALSE(db_->TableExists("CSB"));
    EXPECT_THAT(lift_->GetErrorMsg(), StartsWith("获取CSZ版本号失败||SELECT CSZ FROM CSB"));
}

TEST_F(SchemaTest, NothingPendingStillAddsTheIdentifier) {
    if (MacAddresses().empty())
        GTEST_SKIP() << "no network interface with a MAC address";
    MakeCsbAt("3.0");
    ASSERT_EQ(Run(WriteUpgrade(Step("2.0", ""))), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM CSB WHERE CSLX='SYSTEM' AND CSM='DBWYID'"), "1\n");
    EXPECT_EQ(Version(), "3.0\n");

    // An existing identifier is never changed.
    const std::string id = Rows("SELECT CSZ FROM CSB WHERE CSLX='SYSTEM'");
    ASSERT_EQ(Run(WriteUpgrade(Step("3.1", ""))), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Rows("SELECT CSZ FROM CSB WHERE CSLX='SYSTEM'"), id);
}

TEST_F(SchemaTest, PendingStepLimit) {
    MakeCsbAt("0");
    auto steps = [](int n) {
        std::string s;
        for (int i = 1; i <= n; ++i)
            s += Step("0." + std::to_string(i), "");
        return s;
    };
    ASSERT_EQ(Run(WriteUpgrade(steps(389))), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Version(), "0.389\n");

    Exec("UPDATE CSB SET CSZ='0' WHERE CSLX='VERSION'");
    EXPECT_EQ(Run(WriteUpgrade(steps(390))), -1);
    EXPECT_EQ(lift_->GetErrorMsg(), "大于389超出INamedInterfaceList最大数");
    EXPECT_EQ(Version(), "0\n");
}

// Keeps what the upgrade does with its view.
class RecordingView : public kwo::Implements<RecordingView, kwo::IProgressView> {
  public:
    int GetPosition() override { return position; }
    int GetMax() override { return max; }
    int GetPercent() override { return max ? position * 100 / max : 0; }
    void SetPercent(int) override {}
    void SetMax(int m) override { max = m; }
    void SetPosition(int p) override { position = p; }
    void SetText(const std::string& t) override { calls += "text:" + t + ";"; }
    void Show() override { calls += "show;"; }
    void Start(const std::string&, int, const std::string&) override { calls += "start;"; }
    void Finish() override { calls += "finish@" + std::to_string(position) + ";"; }
    void Reset() override {}
    void BeginStage(int, int) override {}
    void EndStage() override {}
    void SetCaption(const std::string& c) override { calls += "caption:" + c + ";"; }
    std::string GetText() override { return {}; }
    void Hide() override { calls += "hide;"; }

    int position = 0;
    int max = 0;
    std::string calls;
};

TEST_F(SchemaTest, ProgressCountsStepsTablesAndFields) {
    MakeCsbAt("1.0");
    Exec("CREATE TABLE T1 (ID INTEGER)");
    kwo::Ref<RecordingView> view(new RecordingView);
    const std::string file = WriteUpgrade(
        Step("1.1",
             "<TableUpgrade><table type=\"ADD\" name=\"T1\"/><table type=\"x\" name=\"Y\"/></TableUpgrade>"
             "<FieldADD><field table=\"T1\" name=\"A\" datatype=\"int\" length=\"0\"/></FieldADD>" +
                 Sql("UPDATE T1 SET A=1;")) +
        Step("1.2",
             "<FieldUpgrade><field table=\"T1\" Fieldname=\"A\" Value=\"2\" where=\"1=1\"/></FieldUpgrade>"));
    ASSERT_EQ(Run(file, view.get()), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(view->max, 2 + 2 + 1 + 1);
    EXPECT_EQ(view->calls, "caption:数据库升级操作;text:正在升级请稍后;show;finish@6;");

    // Nothing pending, or a wrong file name: the view is not used.
    kwo::Ref<RecordingView> idle(new RecordingView);
    EXPECT_EQ(Run(file, idle.get()), 0);
    EXPECT_EQ(Run(file + ".bak", idle.get()), -1);
    EXPECT_EQ(idle->calls, "");
}

// A connection that reports another database type.
class OtherTypeConnection : public kwo::Implements<OtherTypeConnection, kwo::IDBMechanism> {
  public:
    explicit OtherTypeConnection(kwo::Ref<kwo::IDBMechanism> inner) : inner_(std::move(inner)) {}
    kwo::Ref<kwo::IDBQuery> NewQuery(int k) override { return inner_->NewQuery(k); }
    kwo::Ref<kwo::IDBCommand> NewCommand(int k) override { return inner_->NewCommand(k); }
    bool BeginTrans() override { return inner_->BeginTrans(); }
    bool CommitTrans() override { return inner_->CommitTrans(); }
    bool RollbackTrans() override { return inner_->RollbackTrans(); }
    bool InTransaction() override { return inner_->InTransaction(); }
    std::string GetDBType() override { return "DB2"; }
    bool TableExists(const std::string& t) override { return inner_->TableExists(t); }
    bool FieldExists(const std::string& t, const std::string& c) override {
        return inner_->FieldExists(t, c);
    }
    std::string GetLastErrorText() override { return inner_->GetLastErrorText(); }
    std::string GetConnectionString() override { return inner_->GetConnectionString(); }
    bool IsConnected() override { return inner_->IsConnected(); }
    bool Open() override { return inner_->Open(); }
    void Close() override { inner_->Close(); }

  private:
    kwo::Ref<kwo::IDBMechanism> inner_;
};

TEST_F(SchemaTest, UnknownDatabaseTypeFailsOnlyWithPendingSteps) {
    MakeCsbAt("1.0");
    kwo::Ref<kwo::IDBMechanism> other(new OtherTypeConnection(db_));
    const std::string file = WriteUpgrade(Step("1.0", "") + Step("1.1", Sql("DELETE FROM CSB;")));
    EXPECT_EQ(lift_->Execute(WriteUpgrade(Step("1.0", ""), "current.xml"), other.get(), nullptr), 0);
    EXPECT_EQ(lift_->Execute(file, other.get(), nullptr), -1);
    EXPECT_EQ(lift_->GetErrorMsg(), "无法识别数据库类型");
    EXPECT_EQ(Version(), "1.0\n");
}

TEST_F(SchemaTest, RunsInsideTheCallersTransaction) {
    MakeCsbAt("1.0");
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_EQ(Run(WriteUpgrade(Step("1.1", Sql("INSERT INTO CSB (CSLX, CSM) VALUES ('A', 'B');")))), 0);
    EXPECT_TRUE(db_->InTransaction());
    ASSERT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(Version(), "1.0\n");
}

}  // namespace
}  // namespace schema_test
