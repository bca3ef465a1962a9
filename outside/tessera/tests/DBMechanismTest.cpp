#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "outside/tessera/DatabaseFiles.h"
#include "outside/tessera/tests/TesseraFixture.h"

namespace tessera_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ConnectionTest : public TesseraTest {};

TEST_F(ConnectionTest, NewFileIsEncryptedAndReopensWithItsKey) {
    Exec("CREATE TABLE T(NAME TEXT); INSERT INTO T VALUES('张三')");
    db_->Close();
    EXPECT_FALSE(db_->IsConnected());

    const std::string bytes = ReadBytes(path_);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_NE(bytes.substr(0, 15), "SQLite format 3");
    EXPECT_EQ(bytes.find("张三"), std::string::npos);

    db_ = Open();
    ASSERT_TRUE(db_);
    EXPECT_EQ(Query("SELECT NAME FROM T")->GetFields()->GetField(0)->AsString(), "张三");
}

TEST_F(ConnectionTest, WrongKeyIsRefusedAndLeavesTheFileAsItWas) {
    Exec("CREATE TABLE T(X INTEGER); INSERT INTO T VALUES(1)");
    db_->Close();
    const std::string before = ReadBytes(path_);

    std::string error;
    EXPECT_FALSE(kwo::OpenDBMechanism(path_, "another-key", error));
    EXPECT_THAT(error, HasSubstr("wrong database key"));
    EXPECT_THAT(error, HasSubstr(path_));
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_FALSE(fs::exists(path_ + "-journal"));

    db_ = Open();
    EXPECT_EQ(Count("T"), 1);
}

TEST_F(ConnectionTest, EmptyKeyAndMissingFolderAreRefused) {
    std::string error;
    EXPECT_FALSE(kwo::OpenDBMechanism((dir_ / "other.db").string(), "", error));
    EXPECT_THAT(error, HasSubstr("key"));
    EXPECT_FALSE(fs::exists(dir_ / "other.db"));

    EXPECT_FALSE(kwo::OpenDBMechanism((dir_ / "no" / "such.db").string(), kKey, error));
    EXPECT_THAT(error, HasSubstr("cannot open"));
}

TEST_F(ConnectionTest, CloseStopsItsObjectsAndOpenRevivesThem) {
    Exec("CREATE TABLE T(X INTEGER)");
    auto cmd = db_->NewCommand();
    auto q = db_->NewQuery();
    cmd->SetSQL("INSERT INTO T VALUES(:X)");
    cmd->GetParams()->ParamByName("X")->SetAsInteger(1);
    ASSERT_TRUE(cmd->Execute());

    db_->Close();
    EXPECT_FALSE(cmd->Execute());
    EXPECT_THAT(cmd->GetLastErrorText(), HasSubstr("closed"));
    EXPECT_FALSE(q->OpenSQL("SELECT * FROM T"));

    ASSERT_TRUE(db_->Open()) << db_->GetLastErrorText();
    cmd->GetParams()->ParamByName("X")->SetAsInteger(2);
    ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    ASSERT_TRUE(q->OpenSQL("SELECT SUM(X) AS S FROM T"));
    EXPECT_EQ(q->GetFields()->FieldByName("S")->AsInteger(), 3);
}

TEST_F(ConnectionTest, DescribesItselfWithoutTheKey) {
    EXPECT_EQ(db_->GetDBType(), "SQLITE");
    EXPECT_EQ(db_->GetDBKind(), "SQLITE");
    EXPECT_THAT(db_->GetConnectionString(), HasSubstr(path_));
    EXPECT_THAT(db_->GetConnectionString(), Not(HasSubstr(kKey)));
    auto cmd = db_->NewCommand(1);
    EXPECT_TRUE(kwo::Query<kwo::IDBCommand>(cmd));
    EXPECT_FALSE(kwo::Query<kwo::IDBQuery>(cmd));
    EXPECT_TRUE(kwo::Query<kwo::IDBMechanism>(kwo::Query<kwo::IInterface>(db_)));
}

TEST_F(ConnectionTest, TableAndFieldExistence) {
    Exec("CREATE TABLE KWO_NSRXX(NSRID INTEGER, XM TEXT); CREATE TABLE \"ODD\"\"NAME\"(A)");
    struct Case {
        std::string table, column;
        bool table_exists, field_exists;
    } cases[] = {
        {"KWO_NSRXX", "XM", true, true},    {"kwo_nsrxx", "nsrid", true, true},
        {"KWO_NSRXX", "SFZH", true, false}, {"NOPE", "XM", false, false},
        {"ODD\"NAME", "A", true, true},     {"X'); DROP TABLE KWO_NSRXX; --", "A", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db_->TableExists(c.table), c.table_exists) << c.table;
        EXPECT_EQ(db_->FieldExists(c.table, c.column), c.field_exists) << c.table << "." << c.column;
    }
    EXPECT_TRUE(db_->TableExists("KWO_NSRXX"));
}

class TransactionTest : public TesseraTest {
  protected:
    void SetUp() override {
        TesseraTest::SetUp();
        Exec("CREATE TABLE T(X INTEGER PRIMARY KEY)");
    }
    void Insert(int x) { Exec("INSERT INTO T VALUES(" + std::to_string(x) + ")"); }
};

TEST_F(TransactionTest, InnerCommitsInsideTheOuterKeepEverything) {
    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    for (int x = 2; x <= 3; ++x) {
        ASSERT_TRUE(db_->BeginTrans());
        Insert(x);
        ASSERT_TRUE(db_->CommitTrans()) << db_->GetLastErrorText();
        EXPECT_TRUE(db_->InTransaction());
    }
    ASSERT_TRUE(db_->CommitTrans()) << db_->GetLastErrorText();
    EXPECT_FALSE(db_->InTransaction());

    db_->Close();
    db_ = Open();
    EXPECT_EQ(Count("T"), 3);
}

TEST_F(TransactionTest, InnerRollbackMakesTheOuterCommitFailAndWritesNothing) {
    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    ASSERT_TRUE(db_->BeginTrans());
    Insert(2);
    ASSERT_TRUE(db_->CommitTrans());
    ASSERT_TRUE(db_->BeginTrans());
    Insert(3);
    ASSERT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(Count("T"), 2);  // the inner work is undone at once
    // A later inner commit cannot save the transaction.
    ASSERT_TRUE(db_->BeginTrans());
    Insert(4);
    EXPECT_FALSE(db_->CommitTrans());

    EXPECT_FALSE(db_->CommitTrans());
    EXPECT_THAT(db_->GetLastErrorText(), HasSubstr("rolled back"));
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Count("T"), 0);

    // The next transaction starts clean.
    ASSERT_TRUE(db_->BeginTrans());
    Insert(5);
    ASSERT_TRUE(db_->CommitTrans());
    EXPECT_EQ(Count("T"), 1);
}

TEST_F(TransactionTest, OuterRollbackUndoesCommittedInnerWork) {
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    ASSERT_TRUE(db_->CommitTrans());
    ASSERT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(Count("T"), 0);
}

TEST_F(TransactionTest, ATransactionTheDatabaseEndedWritesNothingMore) {
    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    auto cmd = db_->NewCommand();
    // The conflict clause makes the database roll back the whole transaction.
    EXPECT_FALSE(cmd->ExecSQL("INSERT OR ROLLBACK INTO T VALUES(1)"));
    EXPECT_THAT(cmd->GetLastErrorText(), HasSubstr("UNIQUE"));
    EXPECT_FALSE(cmd->ExecSQL("INSERT INTO T VALUES(2)"));  // would otherwise be written on its own
    EXPECT_TRUE(db_->InTransaction());
    EXPECT_FALSE(db_->CommitTrans());
    EXPECT_THAT(db_->GetLastErrorText(), HasSubstr("UNIQUE"));
    EXPECT_EQ(Count("T"), 0);
}

TEST_F(TransactionTest, AFailingStatementLeavesTheTransactionToItsCaller) {
    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    auto cmd = db_->NewCommand();
    EXPECT_FALSE(cmd->ExecSQL("INSERT INTO T VALUES(1)"));
    Insert(2);
    ASSERT_TRUE(db_->CommitTrans()) << db_->GetLastErrorText();
    EXPECT_EQ(Count("T"), 2);
}

TEST_F(TransactionTest, UnpairedEndsAndCloseAreHandled) {
    EXPECT_FALSE(db_->CommitTrans());
    EXPECT_FALSE(db_->RollbackTrans());
    EXPECT_THAT(db_->GetLastErrorText(), HasSubstr("no transaction"));

    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    db_->Close();
    db_ = Open();
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Count("T"), 0);
}

TEST_F(TransactionTest, OtherConnectionsSeeOnlyCommittedWork) {
    auto other = Open();
    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    auto q = other->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT COUNT(1) FROM T")) << q->GetLastErrorText();
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 0);
    ASSERT_TRUE(db_->CommitTrans());
    ASSERT_TRUE(q->Open());
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 1);
}

// The backups of the frame: a copy taken while another connection writes is one committed state, stays
// enciphered, and a restore brings that state back to the live file.
TEST_F(ConnectionTest, BackupWhileWritingIsConsistentEncipheredAndRestores) {
    Exec("CREATE TABLE LEDGER (ID INTEGER PRIMARY KEY, AMOUNT NUMERIC NOT NULL, NOTE TEXT, DATA BLOB)");
    Exec(
        "INSERT INTO LEDGER (AMOUNT, NOTE, DATA) VALUES (100.25, '单位''引号', x'00FF00'), (-100.25, '', "
        "NULL)");
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        std::string error;
        auto db = kwo::OpenDBMechanism(path_, kKey, error);
        ASSERT_TRUE(db) << error;
        // Each transaction keeps the ledger balanced; a torn copy would not be.
        while (!stop) {
            ASSERT_TRUE(db->BeginTrans());
            ASSERT_TRUE(db->NewCommand()->ExecSQL("INSERT INTO LEDGER (AMOUNT) VALUES (7.5)"));
            ASSERT_TRUE(db->NewCommand()->ExecSQL("INSERT INTO LEDGER (AMOUNT) VALUES (-7.5)"));
            ASSERT_TRUE(db->CommitTrans());
            ++written;
        }
    });
    auto waitFor = [&written](int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (written < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    };
    waitFor(20);
    const std::string copy = (dir_ / "copy.bak").string();
    std::string error;
    const bool backedUp = kwo::BackupDatabaseFile(path_, kKey, copy, error);
    const int atBackup = written;
    waitFor(atBackup + 20);
    stop = true;
    writer.join();
    ASSERT_TRUE(backedUp) << error;
    EXPECT_FALSE(fs::exists(copy + ".part"));
    EXPECT_EQ(ReadBytes(copy).find("SQLite format 3"), std::string::npos);
    EXPECT_FALSE(kwo::BackupDatabaseFile(path_, kKey, copy, error))
        << "an existing backup is not overwritten";

    std::string openError;
    EXPECT_FALSE(kwo::OpenDBMechanism(copy, "another-key", openError));
    auto backup = kwo::OpenDBMechanism(copy, kKey, openError);
    ASSERT_TRUE(backup) << openError;
    auto q = backup->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT COUNT(1) AS N, SUM(AMOUNT) AS S FROM LEDGER"));
    const int rows = q->GetFields()->FieldByName("N")->AsInteger();
    EXPECT_EQ(rows % 2, 0);
    EXPECT_GE(rows, 2 + 2 * 20);
    EXPECT_EQ(q->GetFields()->FieldByName("S")->AsFloat(), 0.0);
    backup = nullptr;

    // Restored into the live file under the open connection, which then sees the copy's state.
    Exec("DELETE FROM LEDGER WHERE ID = 1");
    ASSERT_TRUE(kwo::RestoreDatabaseFile(copy, kKey, path_, error)) << error;
    EXPECT_EQ(Count("LEDGER"), rows);
    auto first = Query("SELECT NOTE, HEX(DATA) AS D FROM LEDGER WHERE ID = 1");
    EXPECT_EQ(first->GetFields()->FieldByName("NOTE")->AsString(), "单位'引号");
    EXPECT_EQ(first->GetFields()->FieldByName("D")->AsString(), "00FF00");
    EXPECT_FALSE(kwo::RestoreDatabaseFile((dir_ / "none.bak").string(), kKey, path_, error));
    EXPECT_EQ(Count("LEDGER"), rows);
}

}  // namespace
}  // namespace tessera_test
