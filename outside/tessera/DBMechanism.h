#pragma once
// A connection to one encrypted database file.

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "framework/services/TesseraIntf.h"
#include "outside/tessera/DBConnection.h"

namespace kwo::tessera {

// What every connection sets when it opens (DBMechanism.cpp says why); the benchmarks' plain SQLCipher
// sides set the same.
inline constexpr const char* kConnectionPragmas =
    "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF; PRAGMA cache_size=-65536;";

class TDBMechanism : public Implements<TDBMechanism, IDBMechanism>, public IDBConnection {
  public:
    TDBMechanism(std::string path, std::string key);
    ~TDBMechanism() override;

    Ref<IDBQuery> NewQuery(int kind) override;
    Ref<IDBCommand> NewCommand(int kind) override;
    bool BeginTrans() override;
    bool CommitTrans() override;
    bool RollbackTrans() override;
    bool InTransaction() override { return depth_ > 0; }
    std::string GetDBType() override { return "SQLITE"; }
    bool TableExists(const std::string& table) override;
    bool FieldExists(const std::string& table, const std::string& column) override;
    std::string GetLastErrorText() override { return lastError_; }
    std::string GetConnectionString() override;
    bool IsConnected() override { return db_ != nullptr; }
    bool Open() override;
    void Close() override;

    // For the connection's queries and commands.
    sqlite3* Db() const override { return db_; }
    uint64_t Generation() const override { return generation_; }
    bool CheckReady(std::string& error) override;
    void NoteFailure(const std::string& error) override;

  private:
    // Opens the file with the key as SQLCipher takes it and reads it once; SQLITE_OK with db, or the
    // code and the reason with db closed.
    int Connect(const std::string& key, int flags, sqlite3*& db, std::string& reason);
    bool Fail(std::string text);
    bool Exec(const char* sql);
    // False (and the error) unless the connection is open with a transaction.
    bool CheckInTransaction();
    // Ends whatever transaction the database holds open, its failure passed over: the caller reports.
    void RollbackOpen();
    bool TransactionLost() const { return depth_ > 0 && sqlite3_get_autocommit(db_) != 0; }

    std::string path_;
    std::string key_;
    sqlite3* db_ = nullptr;
    uint64_t generation_ = 0;
    int depth_ = 0;
    bool doomed_ = false;  // the outermost commit must roll back
    std::string doomReason_;
    std::string lastError_;
};

}  // namespace kwo::tessera
