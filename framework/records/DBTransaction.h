#pragma once
// A transaction of the connection for the length of a scope: begun at construction (nesting in the
// caller's when one is open), rolled back unless committed. Commit's answer counts: a failed commit
// leaves nothing stored.

#include "framework/services/TesseraIntf.h"

namespace kwo {

class TDBTransaction {
  public:
    explicit TDBTransaction(IDBMechanism* db) : db_(db), open_(db->BeginTrans()) {}
    ~TDBTransaction() { Rollback(); }
    TDBTransaction(const TDBTransaction&) = delete;
    TDBTransaction& operator=(const TDBTransaction&) = delete;

    bool Began() const { return open_; }
    bool Commit() {
        open_ = false;
        return db_->CommitTrans();
    }
    void Rollback() {
        if (open_)
            db_->RollbackTrans();
        open_ = false;
    }

  private:
    IDBMechanism* db_;
    bool open_;
};

}  // namespace kwo
