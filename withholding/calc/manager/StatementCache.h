#pragma once
// The prepared statements of one calculation operation: each text is prepared once and runs again
// with new bound values, so that a month run over many payees does not parse its statements anew.

#include <string>
#include <unordered_map>

#include "framework/services/TesseraIntf.h"

namespace kwo {

class TStatementCache {
  public:
    explicit TStatementCache(Ref<IDBMechanism> db) : db_(std::move(db)) {}

    IDBMechanism* DB() const { return db_.get(); }
    // The command of the text with its parameter values forgotten; null without a connection.
    IDBCommand* Command(const std::string& sql);
    // The (closed) query of the text; null without a connection.
    IDBQuery* Query(const std::string& sql);

  private:
    Ref<IDBMechanism> db_;
    std::unordered_map<std::string, Ref<IDBCommand>> commands_;
    std::unordered_map<std::string, Ref<IDBQuery>> queries_;
};

// Binders of ":" parameters; a missing parameter is ignored.
void BindText(IDBParamList* params, const char* name, const std::string& value);
void BindInt(IDBParamList* params, const char* name, int64_t value);
// An amount as the tables store it: two decimals.
void BindMoney(IDBParamList* params, const char* name, Amount value);

}  // namespace kwo
