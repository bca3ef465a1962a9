#include "withholding/calc/manager/StatementCache.h"

#include <optional>

namespace kwo {

namespace {

// The statement of the text from `cache`, made by `make` and prepared the first time, else made ready to
// run again by `again`; null when it cannot be made.
template <class Statement, class Make, class Again>
Statement* Cached(std::unordered_map<std::string, Ref<Statement>>& cache, const std::string& sql, Make make,
                  Again again) {
    auto it = cache.find(sql);
    if (it == cache.end()) {
        Ref<Statement> statement = make();
        if (!statement)
            return nullptr;
        statement->SetSQL(sql);
        it = cache.emplace(sql, std::move(statement)).first;
    } else {
        again(it->second.get());
    }
    return it->second.get();
}

}  // namespace

IDBCommand* TStatementCache::Command(const std::string& sql) {
    return Cached(
        commands_, sql, [this] { return db_ ? db_->NewCommand() : Ref<IDBCommand>(); },
        [](IDBCommand* command) { command->Reset(); });
}

IDBQuery* TStatementCache::Query(const std::string& sql) {
    return Cached(
        queries_, sql, [this] { return db_ ? db_->NewQuery() : Ref<IDBQuery>(); },
        [](IDBQuery* query) { query->Close(); });
}

const std::vector<int>& TStatementCache::PropIndexes(IBusinessObject* record,
                                                     const std::vector<std::string>& names) {
    auto key = std::make_pair(std::type_index(typeid(*record)), &names);
    auto it = propIndexes_.find(key);
    if (it == propIndexes_.end()) {
        std::vector<int> indexes;
        indexes.reserve(names.size());
        for (const std::string& name : names)
            indexes.push_back(record->IndexOfProp(name));
        it = propIndexes_.emplace(key, std::move(indexes)).first;
    }
    return it->second;
}

namespace {

// The command of `sql` with its parameters in the order of the text; no command without a connection.
std::optional<TStatementCache::RowCommand> MadeRowCommand(IDBMechanism* db, const std::string& sql) {
    TStatementCache::RowCommand row;
    row.text = sql;
    row.command = db ? db->NewCommand() : Ref<IDBCommand>();
    if (!row.command)
        return std::nullopt;
    row.command->SetSQL(sql);
    Ref<IDBParamList> params = row.command->GetParams();
    for (int i = 0, n = params ? params->GetCount() : 0; i < n; ++i)
        row.params.push_back(params->GetParam(i));
    return row;
}

}  // namespace

TStatementCache::RowCommand* TStatementCache::RowStatement(const std::string& sql) {
    auto it = rowCommands_.find(&sql);
    if (it != rowCommands_.end())
        return &it->second;
    std::optional<RowCommand> row = MadeRowCommand(db_.get(), sql);
    return row ? &rowCommands_.emplace(&sql, std::move(*row)).first->second : nullptr;
}

TStatementCache::RowCommand* TStatementCache::RowsStatement(const void* of, size_t rows,
                                                            const std::function<std::string()>& text) {
    const auto key = std::make_pair(of, rows);
    auto it = rowsCommands_.find(key);
    if (it != rowsCommands_.end())
        return &it->second;
    std::optional<RowCommand> row = MadeRowCommand(db_.get(), text());
    return row ? &rowsCommands_.emplace(key, std::move(*row)).first->second : nullptr;
}

void BindText(IDBParamList* params, const char* name, const std::string& value) {
    if (Ref<IDBParam> p = params ? params->ParamByName(name) : Ref<IDBParam>())
        p->SetAsString(value);
}

void BindInt(IDBParamList* params, const char* name, int64_t value) {
    if (Ref<IDBParam> p = params ? params->ParamByName(name) : Ref<IDBParam>())
        p->SetAsInt64(value);
}

void BindMoney(IDBParamList* params, const char* name, Amount value) {
    if (Ref<IDBParam> p = params ? params->ParamByName(name) : Ref<IDBParam>())
        p->SetAsCurrency(value.Round(2));
}

}  // namespace kwo
