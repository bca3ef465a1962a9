// Per-agent settings in USERPZB, the operation log in RZB, and that no secret leaves the process in
// the clear.

#include <gmock/gmock.h>

#include <regex>

#include "hub/corehub/tests/CorehubFixture.h"

namespace {

using kwo::Ref;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives each test the tables and agent 7 to start with, so per-agent rows are expected under
// KJYWRID 7 unless a test switches.
class StoredDataTest : public CorehubTest {
  protected:
    // The base part comes first, as the tables and the agent need the hub it starts.
    void SetUp() override {
        CorehubTest::SetUp();
        CreateTables();
        SetAgent(7, "A007");
    }

    // One column of the rows a statement selects, as texts.
    std::vector<std::string> Column(const std::string& sql) {
        // The hub answers the same query object each time, so it must be closed after reading to
        // be free for the next statement.
        Ref<kwo::IDBQuery> q = hub_->GetDBQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText();
        std::vector<std::string> values;
        for (; !q->IsEof(); q->Next())
            values.push_back(q->GetFields()->GetField(0)->AsString());
        q->Close();
        return values;
    }

    // A distinctive text, so that finding it in a file means the password itself was written
    // there.
    static constexpr const char* kPassword = "Sbmm#Pwd2024";
};

TEST_F(StoredDataTest, PerAgentSettingsAreReadBackAfterARestart) {
    Ref<kwo::IUserDBConfig> c = hub_->GetUserDBConfig();
    EXPECT_FALSE(c->GetSFSZSBMM());
    EXPECT_FALSE(c->GetSFJZSBMM());
    EXPECT_EQ(c->GetSBMMPWD(), "");
    EXPECT_TRUE(c->SetSFSZSBMM(true));
    EXPECT_TRUE(c->SetSFJZSBMM(true));
    EXPECT_TRUE(c->SetSBMMPWD(kPassword));
    EXPECT_TRUE(c->SetSFJZSBMM(false));  // a second write replaces the row
    EXPECT_EQ(Column("SELECT COUNT(*) FROM USERPZB WHERE KJYWRID=7 AND PZMC='SFJZSBMM'"),
              std::vector<std::string>{"1"});
    // Beside the value, the row carries a description and a type, here 申报密码 and 2.
    EXPECT_EQ(Column("SELECT PZMS || '|' || PZLX FROM USERPZB WHERE PZMC='SBMMPWD'"),
              std::vector<std::string>{"申报密码|2"});

    SetAgent(8, "A008");  // the settings are the agent's
    // The object fetched under agent 7 now answers for agent 8, so it looks up the current agent
    // in each call.
    EXPECT_FALSE(c->GetSFSZSBMM());
    EXPECT_EQ(c->GetSBMMPWD(), "");
    c = nullptr;

    Restart();
    // The test sets the agent again after the restart, as the settings are found through the
    // current agent's id.
    SetAgent(7, "A007");
    c = hub_->GetUserDBConfig();
    EXPECT_TRUE(c->GetSFSZSBMM());
    EXPECT_FALSE(c->GetSFJZSBMM());
    EXPECT_EQ(c->GetSBMMPWD(), kPassword);
    // ReadConfig takes the agent id explicitly and answers the stored text: a flag is "1", and a
    // missing name gives the caller's default.
    EXPECT_EQ(c->ReadConfig(7, "SFSZSBMM", "x"), "1");
    EXPECT_EQ(c->ReadConfig(7, "NOTHING", "x"), "x");
}

TEST_F(StoredDataTest, TheDeclarationPasswordIsStoredOnlyProtected) {
    Ref<kwo::IUserDBConfig> c = hub_->GetUserDBConfig();
    ASSERT_TRUE(c->SetSBMMPWD(kPassword));
    std::vector<std::string> stored =
        Column("SELECT PZVALUE FROM USERPZB WHERE KJYWRID=7 AND PZMC='SBMMPWD'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_THAT(stored[0], Not(HasSubstr(kPassword)));
    EXPECT_FALSE(stored[0].empty());

    // A changed stored form is not taken for a password.
    std::string changed = stored[0];
    // Replaces the middle character by A, or by B if it is an A already, so the text is sure to
    // differ while its length stays the same.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    // WriteConfig stores the text as given, without the protection SetSBMMPWD applies, which lets
    // the test plant a changed value.
    ASSERT_TRUE(c->WriteConfig(7, "SBMMPWD", "申报密码", "2", changed));
    // The getter answers empty text both for no password and for an unreadable one; only the error
    // message tells them apart.
    EXPECT_EQ(c->GetSBMMPWD(), "");
    EXPECT_THAT(c->GetErrorMsg(), HasSubstr("无法读取"));
    // Clearing stores nothing.
    ASSERT_TRUE(c->SetSBMMPWD(""));
    // The row stays and its value is empty, so an empty password is not turned into a protected
    // text.
    EXPECT_EQ(Column("SELECT PZVALUE FROM USERPZB WHERE KJYWRID=7 AND PZMC='SBMMPWD'"),
              std::vector<std::string>{""});
}

TEST_F(StoredDataTest, TheOperationLogGetsOneRowPerWrite) {
    // The quote and the semicolon would break or end a statement put together from text, so the
    // entry must arrive as plain data.
    hub_->WriteDKDJLog("保存工资薪金所得 O'Brien; DROP TABLE RZB");
    SetAgent(8, "A008");
    hub_->WriteDKDJLog("删除整月数据");
    // ROWID gives the order of insertion. Each row keeps the agent that was current when it was
    // written: 7, then 8.
    EXPECT_EQ(
        Column("SELECT KJYWRID || '|' || YHM || '|' || CZNR FROM RZB ORDER BY ROWID"),
        (std::vector<std::string>{"7|Test|保存工资薪金所得 O'Brien; DROP TABLE RZB", "8|Test|删除整月数据"}));
    std::vector<std::string> times = Column("SELECT CZSJ FROM RZB");
    ASSERT_EQ(times.size(), 2u);
    EXPECT_TRUE(std::regex_match(times[0], std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"))) << times[0];
}

TEST_F(StoredDataTest, AFailedLogWriteIsTracedNotReported) {
    // Without its table the insert must fail. WriteDKDJLog answers nothing, so the trace file is
    // the only place where the failure shows.
    ASSERT_TRUE(hub_->GetDBMechanism()->NewCommand()->ExecSQL("DROP TABLE RZB"));
    hub_->WriteDKDJLog("无处可写");
    std::string log = ReadFile(factory_->GetDebugger()->GetLogFile());
    EXPECT_THAT(log, HasSubstr("[TGlobalVars.WriteDKDJLog]"));
}

TEST_F(StoredDataTest, NoSecretAppearsInLogsOrSettingsFiles) {
    // Everything that handles a key or the password, including failures that trace their reasons.
    ASSERT_EQ(hub_->Init("STARTTYPE=1;"), 0);
    Ref<kwo::IUserDBConfig> c = hub_->GetUserDBConfig();
    ASSERT_TRUE(c->SetSBMMPWD(kPassword));
    ASSERT_EQ(c->GetSBMMPWD(), kPassword);
    hub_->GetUserConfig()->WriteValue("SysConfig", "PageSize", "100");
    hub_->WriteDKDJLog("设置申报密码");
    // "damaged" is no valid protected form, so the read that follows fails and takes the path that
    // traces a reason, where a secret could slip into the log.
    c->WriteConfig(7, "SBMMPWD", "申报密码", "2", "damaged");
    c->GetSBMMPWD();
    c = nullptr;
    Restart();
    std::string error;
    // A refused open handles a key as well, so it is part of what must leave no trace.
    EXPECT_FALSE(
        kwo::OpenDBMechanism((data_ / "KWOKHD" / "DB" / "KWOKHDDB.db").string(), "wrong key", error));

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        // Searches the raw bytes of each regular file under the data folder, the database
        // included, for both keys and the password.
        std::string content = ReadFile(entry.path());
        for (const char* secret : {kCryptKey, kDBKey, kPassword})
            EXPECT_THAT(content, Not(HasSubstr(secret))) << entry.path();
    }
    EXPECT_GT(files, 2);  // the database, the user settings and the trace log at least
    EXPECT_TRUE(std::filesystem::exists(factory_->GetDebugger()->GetLogFile()));
}

}  // namespace
