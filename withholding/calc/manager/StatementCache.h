#pragma once
// The prepared statements of one calculation operation: each text is prepared once and runs again
// with new bound values, so that a month run over many payees does not parse its statements anew; and
// the properties that a statement's columns read from a record, found by name once per record class.

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/module/BusinessObject.h"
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
    // The index of each of `names` among the properties of `record` (-1 for one it lacks). Records of
    // one class share their property list, as the calculation's records do; `names` must outlive the
    // cache.
    const std::vector<int>& PropIndexes(IBusinessObject* record, const std::vector<std::string>& names);

    // A command that runs for many rows, with its parameters in the order of the text (the statements
    // that write a row of a result table, whose every parameter is set for each row), and the property
    // indexes (PropIndexes) of the class of the record it bound last.
    struct RowCommand {
        std::string text;
        Ref<IDBCommand> command;
        std::vector<Ref<IDBParam>> params;
        const std::type_info* recordClass = nullptr;
        std::vector<int> props;
    };
    // The row command of `sql`, known by the text's address (the text must outlive the cache) so that a
    // row does not hash its statement; its parameter values are those of the last row. Null without a
    // connection.
    RowCommand* RowStatement(const std::string& sql);
    // The row command of a statement of many rows, known by what it writes (`of`, which must outlive the
    // cache) and its number of rows; `text` makes its text the first time.
    RowCommand* RowsStatement(const void* of, size_t rows, const std::function<std::string()>& text);

  private:
    Ref<IDBMechanism> db_;
    std::unordered_map<std::string, Ref<IDBCommand>> commands_;
    std::unordered_map<std::string, Ref<IDBQuery>> queries_;
    std::map<std::pair<std::type_index, const std::vector<std::string>*>, std::vector<int>> propIndexes_;
    std::unordered_map<const std::string*, RowCommand> rowCommands_;
    std::map<std::pair<const void*, size_t>, RowCommand> rowsCommands_;
};

// Binders of ":" parameters; a missing parameter is ignored.
void BindText(IDBParamList* params, const char* name, const std::string& value);
void BindInt(IDBParamList* params, const char* name, int64_t value);
// An amount as the tables store it: two decimals.
void BindMoney(IDBParamList* params, const char* name, Amount value);

}  // namespace kwo
