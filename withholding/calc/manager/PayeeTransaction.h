#pragma once
// The work of one payee inside whatever transaction is open. The database component's nested
// rollback dooms the whole outer transaction; a payee's failure must undo only that payee's
// statements. Inside an open transaction the scope is a savepoint of its own: a rollback goes back to
// it and leaves the outer work intact, and only the outermost commit or rollback decides what stays.
// Without an open transaction the scope is the whole transaction.
//
// A month run saves a savepoint per payee by covering a block of payees with one savepoint: the
// payees of the block then work in pass-through scopes, whose rollback only marks the block as
// spoilt (`spoilt`); the run then rolls the block back and does its payees again one by one.

#include <string>

#include "framework/services/TesseraIntf.h"

namespace kwo {

class TPayeeTransaction {
  public:
    explicit TPayeeTransaction(IDBMechanism* db, bool* spoilt = nullptr);
    ~TPayeeTransaction();  // rolls back when neither Commit nor Rollback ran
    TPayeeTransaction(const TPayeeTransaction&) = delete;
    TPayeeTransaction& operator=(const TPayeeTransaction&) = delete;

    bool Started() const { return open_; }
    bool Commit();
    bool Rollback();
    const std::string& Error() const { return error_; }

  private:
    bool Exec(const char* sql);

    IDBMechanism* db_;
    Ref<IDBCommand> release_;
    Ref<IDBCommand> rollback_;
    bool* spoilt_ = nullptr;
    bool nested_ = false;
    bool open_ = false;
    std::string error_;
};

}  // namespace kwo
