#include "outside/tessera/DBMechanism.h"
#include "outside/tessera/DatabaseFiles.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <system_error>

#include "outside/tessera/DBCommand.h"
#include "outside/tessera/DBQuery.h"
#include "outside/tessera/ValueConvert.h"

namespace kwo::tessera {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Another connection's write is waited for in steps of a millisecond: a connection that writes one
// transaction after another leaves the file free only for moments between them, which SQLite's own
// growing waits (up to 100 ms each) would miss until the time is up.
int WaitForLock(void*, int count) {
    if (count >= kBusyTimeoutMs)
        return 0;
    usleep(1000);
    return 1;
}

// The key SQLCipher is given for a database key. A key of 64 hex digits is 32 random bytes (the
// installation's own key is made so) and is the cipher's key as it stands, in SQLCipher's x'..' form: a
// passphrase's stretching (PBKDF2 of 64,000 rounds, some 90 ms at every start and twice at every
// backup) adds nothing to a key no one can guess. Any other key is a passphrase.
std::string CipherKey(const std::string& key) {
    constexpr size_t kDigits = 64;
    if (key.size() != kDigits ||
        !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return key;
    return "x'" + key + "'";
}

}  // namespace

TDBMechanism::TDBMechanism(std::string path, std::string key)
    : path_(std::move(path)), key_(std::move(key)) {}

TDBMechanism::~TDBMechanism() {
    Close();
    OPENSSL_cleanse(key_.data(), key_.size());
}

int TDBMechanism::Connect(const std::string& key, int flags, sqlite3*& db, std::string& reason) {
    db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    if (rc == SQLITE_OK) {
        // Another connection's write is waited for already here: the first read and the journal
        // setting after it need the file's lock.
        sqlite3_busy_handler(db, WaitForLock, nullptr);
        // The key is only tried by reading: a wrong one fails here, before anything is written.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_NOTADB)
            reason = "wrong database key, or the file is not a database";
    }
    if (rc != SQLITE_OK) {
        if (rc != SQLITE_NOTADB)
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
    }
    return rc;
}

bool TDBMechanism::Fail(std::string text) {
    lastError_ = std::move(text);
    return false;
}

bool TDBMechanism::Exec(const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    std::string text = msg ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return Fail(std::move(text));
}

bool TDBMechanism::Open() {
    if (db_)
        return true;
    if (key_.empty())
        return Fail("no database key given; the database is always encrypted");
    std::error_code ec;
    const bool exists = std::filesystem::exists(path_, ec);
    // An existing file is opened without the right to create, so that a mistyped path is not replaced.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    std::string reason;
    std::string cipherKey = CipherKey(key_);
    int rc = Connect(cipherKey, flags, db, reason);
    // A file enciphered before keys of 64 digits were taken as they are has the same digits stretched.
    if (rc == SQLITE_NOTADB && exists && cipherKey != key_)
        rc = Connect(key_, flags, db, reason);
    OPENSSL_cleanse(cipherKey.data(), cipherKey.size());
    if (rc != SQLITE_OK)
        return Fail("cannot open database file " + path_ + ": " + reason);
    db_ = db;
    // A rollback journal keeps the main file whole after every commit, so that a copy of the file (the
    // backups copy it) is a complete database; FULL sync keeps committed data through a crash. Every
    // page read from the file is decrypted and checked: a page cache of 64 MiB (the default is 2 MiB)
    // keeps the pages a month's work goes back to, such as the indexes walked payee by payee.
    if (!Exec(kConnectionPragmas)) {
        reason = lastError_;
        Close();
        return Fail("cannot open database file " + path_ + ": " + reason);
    }
    lastError_.clear();
    return true;
}

void TDBMechanism::Close() {
    if (!db_)
        return;
    RollbackOpen();
    depth_ = 0;
    doomed_ = false;
    while (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr))
        sqlite3_finalize(s);
    sqlite3_close(db_);
    db_ = nullptr;
    ++generation_;
}

std::string TDBMechanism::GetConnectionString() {
    return "Provider=SQLCipher;Data Source=" + path_;
}

bool TDBMechanism::CheckReady(std::string& error) {
    if (!db_) {
        error = "the database connection is closed";
        lastError_ = error;
        return false;
    }
    if (TransactionLost()) {
        doomed_ = true;
        error = "the database has rolled the open transaction back (" + doomReason_ +
                "); nothing more runs until it is ended";
        lastError_ = error;
        return false;
    }
    return true;
}

void TDBMechanism::NoteFailure(const std::string& error) {
    lastError_ = error;
    if (db_ && TransactionLost() && !doomed_) {
        doomed_ = true;
        doomReason_ = error;
    }
}

Ref<IDBQuery> TDBMechanism::NewQuery(int) {
    try {
        return Ref<IDBQuery>(new TDBQuery(this));
    } catch (const std::exception& e) {
        Fail(e.what());
        return {};
    }
}

Ref<IDBCommand> TDBMechanism::NewCommand(int) {
    try {
        return Ref<IDBCommand>(new TDBCommand(this));
    } catch (const std::exception& e) {
        Fail(e.what());
        return {};
    }
}

// The outermost level is a real transaction; each inner level a savepoint named after its depth.
bool TDBMechanism::BeginTrans() {
    std::string error;
    if (!CheckReady(error))
        return false;
    if (depth_ == 0) {
        // Taking the write lock at once: a transaction that would have to wait for it later could not.
        if (!Exec("BEGIN IMMEDIATE"))
            return false;
        doomed_ = false;
        doomReason_.clear();
    } else if (!Exec(("SAVEPOINT kwo_tx_" + std::to_string(depth_)).c_str())) {
        return false;
    }
    ++depth_;
    return true;
}

bool TDBMechanism::CheckInTransaction() {
    if (!db_)
        return Fail("the database connection is closed");
    if (depth_ == 0)
        return Fail("no transaction is open");
    return true;
}

void TDBMechanism::RollbackOpen() {
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool TDBMechanism::CommitTrans() {
    if (!CheckInTransaction())
        return false;
    if (TransactionLost() && !doomed_) {
        doomed_ = true;
        doomReason_ = lastError_;
    }
    if (depth_ > 1) {
        --depth_;
        if (doomed_)
            return Fail("the transaction is already undone (" + doomReason_ + ")");
        return Exec(("RELEASE kwo_tx_" + std::to_string(depth_)).c_str());
    }
    depth_ = 0;
    if (doomed_) {
        RollbackOpen();
        doomed_ = false;
        return Fail("the transaction was rolled back, nothing of it was written: " + doomReason_);
    }
    if (!Exec("COMMIT")) {
        std::string reason = lastError_;
        RollbackOpen();
        return Fail("the transaction could not be committed and was rolled back: " + reason);
    }
    return true;
}

bool TDBMechanism::RollbackTrans() {
    if (!CheckInTransaction())
        return false;
    if (depth_ > 1) {
        --depth_;
        if (!doomed_) {
            doomed_ = true;
            doomReason_ = "an inner transaction was rolled back";
        }
        if (sqlite3_get_autocommit(db_))
            return true;
        const std::string name = "kwo_tx_" + std::to_string(depth_);
        return Exec(("ROLLBACK TO " + name + "; RELEASE " + name).c_str());
    }
    depth_ = 0;
    doomed_ = false;
    if (!sqlite3_get_autocommit(db_))
        return Exec("ROLLBACK");
    return true;
}

bool TDBMechanism::TableExists(const std::string& table) {
    std::string error;
    if (!CheckReady(error))
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return Fail(sqlite3_errmsg(db_));
    sqlite3_bind_text(stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW;
}

bool TDBMechanism::FieldExists(const std::string& table, const std::string& column) {
    std::string error;
    if (!CheckReady(error))
        return false;
    // PRAGMA takes no parameters: the name goes in as a quoted identifier.
    std::string quoted = "\"";
    for (char c : table) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, ("PRAGMA table_info(" + quoted + ")").c_str(), -1, &stmt, nullptr) !=
        SQLITE_OK)
        return Fail(sqlite3_errmsg(db_));
    bool found = false;
    while (!found && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        found = name && SameName(name, column);
    }
    sqlite3_finalize(stmt);
    return found;
}

}  // namespace kwo::tessera

namespace kwo {

namespace {

// `fresh` made durable, then put in the place of `path` by one rename that is durable before the caller
// goes on; on failure `fresh` is removed and errno tells why.
bool ReplaceDurably(const std::string& fresh, const std::string& path) {
    namespace fs = std::filesystem;
    const int fd = ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    ok = ok && ::rename(fresh.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int saved = errno;
        std::error_code ec;
        fs::remove(fresh, ec);
        errno = saved;
        return false;
    }
    const int dir = ::open(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Every page of `from` into `to` in one step: the source is read under one shared lock, so the copy is
// one committed state, and the target is written in one transaction.
bool CopyPages(sqlite3* from, sqlite3* to, std::string& reason) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        reason = sqlite3_errmsg(to);
        return false;
    }
    // A busy writer is waited for by the connections' busy handlers; a copy begun again starts over.
    int step = SQLITE_BUSY;
    for (int tries = 0; tries < 5 && (step == SQLITE_BUSY || step == SQLITE_LOCKED); ++tries)
        step = sqlite3_backup_step(backup, -1);
    const int done = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || done != SQLITE_OK) {
        reason = sqlite3_errstr(step != SQLITE_DONE ? step : done);
        return false;
    }
    return true;
}

// The file a new database is written to before it takes the place of |path|, cleared of what an
// interrupted attempt left of it and of its journal.
std::string SideFile(const std::string& path, const char* suffix) {
    const std::string side = path + suffix;
    std::error_code ec;
    std::filesystem::remove(side, ec);
    std::filesystem::remove(side + "-journal", ec);
    return side;
}

// Puts the finished copy |fresh| in place of the database file |target| (readable by its owner
// alone), or removes it where the copy failed: false with |failure| and the reason in |errorText|.
bool SettleCopy(bool copied, const std::string& fresh, const std::string& target, const std::string& failure,
                const std::string& reason, std::string& errorText) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!copied) {
        fs::remove(fresh, ec);
        errorText = failure + reason;
        return false;
    }
    fs::permissions(fresh, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (!ReplaceDurably(fresh, target)) {
        errorText = failure + std::strerror(errno);
        return false;
    }
    errorText.clear();
    return true;
}

}  // namespace

bool BackupDatabaseFile(const std::string& source, const std::string& key, const std::string& target,
                        std::string& errorText) noexcept {
    namespace fs = std::filesystem;
    const std::string fresh = SideFile(target, ".part");
    std::error_code ec;
    try {
        if (fs::exists(target, ec)) {
            errorText = "backup file " + target + " exists already";
            return false;
        }
        if (!fs::exists(source, ec)) {
            errorText = "no database file " + source;
            return false;
        }
        Ref<tessera::TDBMechanism> from(new tessera::TDBMechanism(source, key));
        Ref<tessera::TDBMechanism> to(new tessera::TDBMechanism(fresh, key));
        if (!from->Open() || !to->Open()) {
            errorText = !from->IsConnected() ? from->GetLastErrorText() : to->GetLastErrorText();
            to->Close();
            fs::remove(fresh, ec);
            return false;
        }
        std::string reason;
        const bool ok = CopyPages(from->Db(), to->Db(), reason);
        from->Close();
        to->Close();
        return SettleCopy(ok, fresh, target, "cannot back up database file " + source + ": ", reason,
                          errorText);
    } catch (const std::exception& e) {
        fs::remove(fresh, ec);
        errorText = e.what();
        return false;
    }
}

bool RestoreDatabaseFile(const std::string& backup, const std::string& key, const std::string& target,
                         std::string& errorText) noexcept {
    try {
        std::error_code ec;
        if (!std::filesystem::exists(backup, ec) || !std::filesystem::exists(target, ec)) {
            errorText = "no backup file " + backup + " or no database file " + target;
            return false;
        }
        Ref<tessera::TDBMechanism> from(new tessera::TDBMechanism(backup, key));
        Ref<tessera::TDBMechanism> to(new tessera::TDBMechanism(target, key));
        if (!from->Open() || !to->Open()) {
            errorText = !from->IsConnected() ? from->GetLastErrorText() : to->GetLastErrorText();
            return false;
        }
        std::string reason;
        if (!CopyPages(from->Db(), to->Db(), reason)) {
            errorText = "cannot restore database file " + target + ": " + reason;
            return false;
        }
        errorText.clear();
        return true;
    } catch (const std::exception& e) {
        errorText = e.what();
        return false;
    }
}

Ref<IDBMechanism> OpenDBMechanism(const std::string& path, const std::string& key,
                                  std::string& errorText) noexcept {
    try {
        Ref<tessera::TDBMechanism> conn(new tessera::TDBMechanism(path, key));
        if (!conn->Open()) {
            errorText = conn->GetLastErrorText();
            return {};
        }
        errorText.clear();
        return Ref<IDBMechanism>(conn.get());
    } catch (const std::exception& e) {
        errorText = e.what();
        return {};
    }
}

bool RekeyDatabaseFile(const std::string& path, const std::string& oldKey, const std::string& newKey,
                       std::string& errorText) noexcept {
    const std::string fresh = SideFile(path, ".rekey");
    try {
        // Opening with the old key also rolls back what an interrupted transaction left in its journal.
        Ref<tessera::TDBMechanism> old(new tessera::TDBMechanism(path, oldKey));
        if (!old->Open()) {
            errorText = old->GetLastErrorText();
            return false;
        }
        // The connection may not create files (an existing database is opened so): the copy's file is
        // made here, empty, which is a database to SQLite.
        const int made = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made < 0) {
            errorText = "cannot rekey database file " + path + ": " + std::strerror(errno);
            return false;
        }
        ::close(made);
        sqlite3* db = old->Db();
        std::string cipherKey = tessera::CipherKey(newKey);
        sqlite3_stmt* attach = nullptr;
        bool ok =
            sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS fresh KEY ?2", -1, &attach, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(attach, 1, fresh.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_bind_text(attach, 2, cipherKey.data(), static_cast<int>(cipherKey.size()),
                              SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(attach) == SQLITE_DONE;
        sqlite3_finalize(attach);
        OPENSSL_cleanse(cipherKey.data(), cipherKey.size());
        ok = ok && sqlite3_exec(db, "SELECT sqlcipher_export('fresh'); DETACH DATABASE fresh", nullptr,
                                nullptr, nullptr) == SQLITE_OK;
        const std::string reason = sqlite3_errmsg(db);
        old->Close();
        return SettleCopy(ok, fresh, path, "cannot rekey database file " + path + ": ", reason, errorText);
    } catch (const std::exception& e) {
        errorText = e.what();
        return false;
    }
}

}  // namespace kwo
