/*
 * Runs the kwo connection layer against real SQLCipher files under the fixture's dir_, and often
 * reads the outcome back by another route: plain SQLite calls, raw file bytes or a second
 * connection. The first tests fix how a key is taken and how an open, close, backup, restore or
 * rekey treats the file. The TransactionTest group covers nested BeginTrans, CommitTrans and
 * RollbackTrans, where one real transaction stands behind all levels. Checks on the file's content
 * mostly close or release the connection first, so that everything is on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// Sixty-four hex digits spell 32 bytes, the length of a raw SQLCipher key. Other keys below are
// cut from this one to fall just short of that form.
const std::string kDigits = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";

// The file's table T summed, read with SQLite itself and the key exactly as SQLCipher takes it; -1
// when that key does not open the file.
int SumWithCipherKey(const std::string& path, const std::string& cipherKey) {
    sqlite3* db = nullptr;
    int sum = -1;
    // Opened without SQLITE_OPEN_CREATE, so a missing file fails here instead of becoming a new
    // empty one. sqlite3_key also returns SQLITE_OK for a wrong key, so this condition alone
    // proves nothing about it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_key(db, cipherKey.data(), static_cast<int>(cipherKey.size())) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // The first real read of the file happens here, and a wrong key shows up as a failure that
        // leaves sum at -1. TOTAL gives 0.0 for an empty table where SUM would give NULL, so -1
        // cannot be mistaken for a sum.
        if (sqlite3_prepare_v2(db, "SELECT TOTAL(X) FROM T", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            sum = sqlite3_column_int(s, 0);
        // Finalize comes before close, because sqlite3_close refuses a handle that still has
        // statements. When the prepare failed, s is null and this does nothing.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return sum;
}

// A key of 64 hex digits is the cipher's key as it stands; any other key is a passphrase.
TEST_F(ConnectionTest, KeysOfSixtyFourDigitsAreTheCiphersOwnAndOtherKeysArePassphrases) {
    // The near misses matter most: 63 digits, and 63 digits followed by a "g", both have to count
    // as passphrases. Upper-case digits count as digits.
    const struct {
        std::string key;
        bool digits;
    } cases[] = {{kDigits, true},
                 {"0F1E2D3C4B5A69788796A5B4C3D2E1F00F1E2D3C4B5A69788796A5B4C3D2E1F0", true},
                 {kDigits.substr(1), false},
                 {kDigits.substr(0, 63) + "g", false},
                 {kKey, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The element's offset in the array numbers the files keyed-0.db to keyed-4.db, so no case
        // opens a file made under another key.
        const std::string path = (dir_ / ("keyed-" + std::to_string(&c - cases) + ".db")).string();
        std::string error;
        auto db = kwo::OpenDBMechanism(path, c.key, error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(db->NewCommand()->ExecSQL("CREATE TABLE T(X INTEGER); INSERT INTO T VALUES(3)"));
        // The commands were temporaries, so this drops the last reference and closes the file
        // before SQLite opens it directly.
        db = nullptr;
        // Each file must open in exactly one of the two forms. SQLCipher takes x'...' as raw only
        // around a proper run of hex digits; around 63 digits the whole text is a passphrase, and
        // a different one from the bare key, hence -1.
        EXPECT_EQ(SumWithCipherKey(path, "x'" + c.key + "'"), c.digits ? 3 : -1);
        EXPECT_EQ(SumWithCipherKey(path, c.key), c.digits ? -1 : 3);
        EXPECT_TRUE(kwo::OpenDBMechanism(path, c.key, error)) << error;
    }
}

// A database enciphered before with the digits stretched as a passphrase: it opens, what a crash left
// in its journal is rolled back, and it backs up, restores and rekeys.
TEST_F(ConnectionTest, AFileWhoseDigitsWereStretchedOpensAndIsKeptAsBefore) {
    const std::string old = (dir_ / "old.db").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(old.c_str(), &db), SQLITE_OK);
        // Given without the x'...' wrapping, the digits are a passphrase here and are stretched
        // into the real key, unlike what OpenDBMechanism does for a new file.
        ASSERT_EQ(sqlite3_key(db, kDigits.data(), static_cast<int>(kDigits.size())), SQLITE_OK);
        // A small page cache spills the open transaction's pages into the file before it commits.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "PRAGMA cache_size=10; CREATE TABLE T(X INTEGER, PAD BLOB);"
                         "WITH RECURSIVE R(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM R WHERE I < 2000)"
                         "INSERT INTO T SELECT 1, RANDOMBLOB(200) FROM R;"
                         "BEGIN; UPDATE T SET X = 2, PAD = RANDOMBLOB(210);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        // The file and its journal as a crash in the middle of the transaction leaves them.
        fs::copy_file(old + "-journal", dir_ / "crashed.db-journal");
        // Both copies are taken while the transaction is still open. The journal holds the old
        // pages needed to undo the spilled ones, and SQLite finds it only by the name of the
        // database plus "-journal", so the two names must stay paired.
        fs::copy_file(old, dir_ / "crashed.db");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string crashed = (dir_ / "crashed.db").string();
    std::string error;
    // The same digits must open a file keyed the other way, and the open must also deal with the
    // leftover journal.
    auto db = kwo::OpenDBMechanism(crashed, kDigits, error);
    ASSERT_TRUE(db) << error;
    auto q = db->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT TOTAL(X) AS S FROM T"));
    // The committed state is 2000 rows of 1, so the sum is 2000. Any spilled page that was not
    // rolled back would bring in rows of 2 and raise it.
    EXPECT_EQ(q->GetFields()->FieldByName("S")->AsInteger(), 2000);
    // A query keeps its connection alive, so both references have to go before the file is looked
    // at from outside.
    q = nullptr;
    db = nullptr;
    EXPECT_FALSE(fs::exists(crashed + "-journal"));
    EXPECT_EQ(SumWithCipherKey(crashed, kDigits), 2000) << "the file keeps its stretched key";

    const std::string copy = (dir_ / "old.bak").string();
    ASSERT_TRUE(kwo::BackupDatabaseFile(crashed, kDigits, copy, error)) << error;
    EXPECT_EQ(SumWithCipherKey(copy, "x'" + kDigits + "'"), 2000)
        << "a new file takes the digits as they are";
    // The target old.db is still keyed with the stretched digits while the copy uses them raw. The
    // restore moves the content only: the next check opens old.db with the stretched key again.
    ASSERT_TRUE(kwo::RestoreDatabaseFile(copy, kDigits, old, error)) << error;
    EXPECT_EQ(SumWithCipherKey(old, kDigits), 2000);

    // Sixty-four letters "a" are hex digits too, so the rekeyed file is expected to take them raw
    // and leave the stretched form behind.
    const std::string other(64, 'a');
    ASSERT_TRUE(kwo::RekeyDatabaseFile(old, kDigits, other, error)) << error;
    EXPECT_EQ(SumWithCipherKey(old, "x'" + other + "'"), 2000);
}

TEST_F(ConnectionTest, NewFileIsEncryptedAndReopensWithItsKey) {
    Exec("CREATE TABLE T(NAME TEXT); INSERT INTO T VALUES('张三')");
    db_->Close();
    EXPECT_FALSE(db_->IsConnected());

    const std::string bytes = ReadBytes(path_);
    // A plain SQLite file starts with a 16-byte header, the 15 characters compared below and a
    // zero byte. The length check keeps an empty or cut-off file from passing as encrypted.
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
    // Taken after Close, so the bytes are final and any later difference could come only from the
    // refused open.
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
    // The refusal must come before SQLite creates the file, or an empty key would leave a stray
    // database behind.
    EXPECT_FALSE(fs::exists(dir_ / "other.db"));

    // SQLite creates a missing file but not a missing folder, so this open fails even with a good
    // key.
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
    // X is still bound to 1 here. The sum at the end shows that this call wrote nothing.
    EXPECT_FALSE(cmd->Execute());
    EXPECT_THAT(cmd->GetLastErrorText(), HasSubstr("closed"));
    EXPECT_FALSE(q->OpenSQL("SELECT * FROM T"));

    ASSERT_TRUE(db_->Open()) << db_->GetLastErrorText();
    // Only the value is set again: the command keeps its SQL and parameters across Close and Open.
    // The rows are then 1 and 2, and the sum of 3 would be 4 had the refused Execute gone through.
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
    // Query asks an object for another of its interfaces and yields null when it has none: a
    // command is not a query, while the connection can be reached again from its base interface.
    EXPECT_TRUE(kwo::Query<kwo::IDBCommand>(cmd));
    EXPECT_FALSE(kwo::Query<kwo::IDBQuery>(cmd));
    EXPECT_TRUE(kwo::Query<kwo::IDBMechanism>(kwo::Query<kwo::IInterface>(db_)));
}

TEST_F(ConnectionTest, TableAndFieldExistence) {
    // Inside a quoted SQL name a doubled quote stands for one, so the second table is called
    // ODD"NAME, as the cases below look it up.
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

// Adds a table whose primary key makes a repeated Insert value fail, which gives the tests a
// statement error on demand.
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
        // An inner commit only steps back one level. Nothing is final until the outermost
        // CommitTrans.
        EXPECT_TRUE(db_->InTransaction());
    }
    ASSERT_TRUE(db_->CommitTrans()) << db_->GetLastErrorText();
    EXPECT_FALSE(db_->InTransaction());

    // Reading through a new connection shows that the rows reached the file and were not just
    // visible to the one that wrote them.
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
    // Undoes row 3 alone. Row 2 belongs to an inner level that was already committed into the
    // outer one, so the count is 2.
    ASSERT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(Count("T"), 2);  // the inner work is undone at once
    // A later inner commit cannot save the transaction.
    ASSERT_TRUE(db_->BeginTrans());
    Insert(4);
    EXPECT_FALSE(db_->CommitTrans());

    // The outer commit returns false but still ends the transaction by rolling everything back,
    // rows 1 and 2 included. The caller owes no RollbackTrans afterwards.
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
    // The inner commit gave its row to the outer level, so the outer rollback takes it away.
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
    // SQLite has already left its transaction, yet the connection still counts one until the
    // caller ends it. Until then statements are refused, since in autocommit mode each would be
    // kept by itself.
    EXPECT_TRUE(db_->InTransaction());
    EXPECT_FALSE(db_->CommitTrans());
    // The commit reports the error that ended the transaction, not the refused insert that
    // followed it.
    EXPECT_THAT(db_->GetLastErrorText(), HasSubstr("UNIQUE"));
    EXPECT_EQ(Count("T"), 0);
}

TEST_F(TransactionTest, AFailingStatementLeavesTheTransactionToItsCaller) {
    ASSERT_TRUE(db_->BeginTrans());
    Insert(1);
    auto cmd = db_->NewCommand();
    // A plain INSERT that hits a conflict undoes only itself, so rows 1 and 2 both survive the
    // commit.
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
    // Closing with a transaction open discards its work, so the row is gone after reopening.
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
    // The other connection's query is still open at this point, and the commit has to get through
    // all the same.
    ASSERT_TRUE(db_->CommitTrans());
    // Open without new text runs the query again, and only this fresh run sees the committed row.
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
    // The writer has its own connection, so the backup competes with a separate one. A failed
    // ASSERT in here leaves only the thread's function, which is why the waiting below has a
    // deadline.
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
    // Twenty committed transactions of two rows each, on top of the two starting rows, guarantee
    // at least 42 rows in the copy.
    waitFor(20);
    const std::string copy = (dir_ / "copy.bak").string();
    std::string error;
    // The result is kept and asserted only after the join. An ASSERT that returned earlier would
    // destroy a thread still running, and that ends the whole program.
    const bool backedUp = kwo::BackupDatabaseFile(path_, kKey, copy, error);
    const int atBackup = written;
    // Twenty more transactions show that the backup did not leave the writer locked out, and they
    // make the live file differ from the copy.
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
    // Rows come in pairs, so an odd count would mean half a transaction was copied. The amounts
    // 7.5 and 100.25 are exact in binary, so the sum can be compared with 0.0 directly.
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
    // A restore from a missing file must fail without touching the target, so the count stays the
    // same.
    EXPECT_FALSE(kwo::RestoreDatabaseFile((dir_ / "none.bak").string(), kKey, path_, error));
    EXPECT_EQ(Count("LEDGER"), rows);
}

}  // namespace
}  // namespace tessera_test
