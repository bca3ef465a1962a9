// The start-up repairs on a real encrypted database: an agent whose id was never assigned gets its rows
// moved, all or none; and the retired certificate kinds of UserConfig.ini.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "outside/tessera/BoundStatements.h"
#include "shell/olddesk/StartupRepairs.h"

namespace {

using kwo::olddesk::AmendKJYWRID;

class StartupRepairsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/olddesk-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::string error;
        db_ = kwo::OpenDBMechanism((dir_ / "GRSDS.db").string(), "olddesk-key", error);
        ASSERT_TRUE(db_) << error;
        for (const char* sql :
             {"CREATE TABLE KJYWRXXB (KJYWRID INTEGER, MC TEXT)",
              "CREATE TABLE KJYWRXXBMFB (KJYWRID INTEGER, YXBZ INTEGER)",
              "CREATE TABLE NSRJCXXZB (KJYWRID INTEGER, NSRID TEXT, XM TEXT, PRIMARY KEY (KJYWRID, NSRID))",
              "CREATE TABLE SBZB (KJYWRID INTEGER, SKSSQ TEXT)",
              "INSERT INTO KJYWRXXB VALUES (-1, '上海老税制测试有限公司')",
              "INSERT INTO KJYWRXXBMFB VALUES (-1, 1)",
              "INSERT INTO NSRJCXXZB VALUES (-1, 'P1', '张三'), (-1, 'P2', '李四')",
              "INSERT INTO SBZB VALUES (-1, '201809'), (-1, '201810')"})
            ASSERT_TRUE(Exec(sql)) << sql;
    }
    void TearDown() override {
        db_ = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool Exec(const std::string& sql) { return db_->NewCommand()->ExecSQL(sql); }
    int Count(const std::string& table, int id) {
        std::string error;
        auto q = kwo::OpenBound(*db_, "SELECT COUNT(*) FROM " + table + " WHERE KJYWRID = :ID",
                                {{"ID", std::to_string(id)}}, error);
        return q ? q->GetFields()->GetField(0)->AsInteger() : -100;
    }

    std::filesystem::path dir_;
    kwo::Ref<kwo::IDBMechanism> db_;
};

TEST_F(StartupRepairsTest, TheAgentsRowsMoveToIdZeroAndMissingTablesArePassedOver) {
    EXPECT_EQ(AmendKJYWRID(*db_), 0);
    for (const char* table : {"KJYWRXXB", "KJYWRXXBMFB", "NSRJCXXZB", "SBZB"}) {
        EXPECT_EQ(Count(table, -1), 0) << table;
        EXPECT_GT(Count(table, 0), 0) << table;
    }
    EXPECT_EQ(Count("NSRJCXXZB", 0), 2);  // moved, not deleted
    EXPECT_EQ(AmendKJYWRID(*db_), 1);     // nothing left to repair
}

TEST_F(StartupRepairsTest, AFailingStatementLeavesEveryRowAsItWas) {
    // A payee already at id 0 with the same key makes the move of the payees fail.
    ASSERT_TRUE(Exec("INSERT INTO NSRJCXXZB VALUES (0, 'P1', '张三')"));
    EXPECT_EQ(AmendKJYWRID(*db_), -1);
    EXPECT_EQ(Count("KJYWRXXB", -1), 1);
    EXPECT_EQ(Count("KJYWRXXBMFB", -1), 1);
    EXPECT_EQ(Count("NSRJCXXZB", -1), 2);
    EXPECT_EQ(Count("SBZB", -1), 2);
    EXPECT_FALSE(db_->InTransaction());
}

TEST_F(StartupRepairsTest, OnlyASingleActiveAgentWithoutIdIsRepaired) {
    ASSERT_TRUE(Exec("INSERT INTO KJYWRXXBMFB VALUES (3, 1)"));
    EXPECT_EQ(AmendKJYWRID(*db_), 1);
    EXPECT_EQ(Count("SBZB", -1), 2);
    ASSERT_TRUE(Exec("DELETE FROM KJYWRXXBMFB"));
    ASSERT_TRUE(Exec("INSERT INTO KJYWRXXBMFB VALUES (0, 1)"));
    EXPECT_EQ(AmendKJYWRID(*db_), 1);
    ASSERT_TRUE(Exec("DROP TABLE KJYWRXXBMFB"));
    EXPECT_EQ(AmendKJYWRID(*db_), -1);  // the query fails: nothing is touched
    EXPECT_EQ(Count("SBZB", -1), 2);
}

TEST(CryptTypeRepairTest, RetiredKindsAreReplacedLineByLine) {
    using kwo::olddesk::ModifyCryptTypeLines;
    EXPECT_EQ(ModifyCryptTypeLines("[9131]\r\n  cryptType=0015 \r\nname=a\r\n"),
              "[9131]\r\ncryptType=0020\r\nname=a\r\n");
    EXPECT_EQ(ModifyCryptTypeLines("cryptType=0017\ncryptType=00150\nxcryptType=0015"),
              "cryptType=0006\ncryptType=00150\nxcryptType=0015");
    EXPECT_EQ(ModifyCryptTypeLines(""), "");
}

}  // namespace
