#include "withholding/calc/manager/StatementCache.h"

namespace kwo {

IDBCommand* TStatementCache::Command(const std::string& sql) {
    auto it = commands_.find(sql);
    if (it == commands_.end()) {
        if (!db_)
            return nullptr;
        Ref<IDBCommand> cmd = db_->NewCommand();
        if (!cmd)
            return nullptr;
        cmd->SetSQL(sql);
        it = commands_.emplace(sql, std::move(cmd)).first;
    } else {
        it->second->Reset();
    }
    return it->second.get();
}

IDBQuery* TStatementCache::Query(const std::string& sql) {
    auto it = queries_.find(sql);
    if (it == queries_.end()) {
        if (!db_)
            return nullptr;
        Ref<IDBQuery> q = db_->NewQuery();
        if (!q)
            return nullptr;
        q->SetSQL(sql);
        it = queries_.emplace(sql, std::move(q)).first;
    } else {
        it->second->Close();
    }
    return it->second.get();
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
