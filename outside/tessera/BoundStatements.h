#pragma once
// Statements with named parameters bound as texts, for the small stores of the outside managers.

#include <initializer_list>
#include <string>
#include <utility>

#include "framework/services/TesseraIntf.h"

namespace kwo {

using Binding = std::pair<const char*, std::string>;

inline void Bind(IDBParamList* params, std::initializer_list<Binding> values) {
    for (const auto& [name, value] : values)
        if (Ref<IDBParam> p = params->ParamByName(name))
            p->SetAsString(value);
}

// Runs a statement; false with the database's reason. `rows` receives the rows it changed.
inline bool ExecBound(IDBMechanism& db, const std::string& sql, std::initializer_list<Binding> values,
                      std::string& error, int* rows = nullptr) {
    Ref<IDBCommand> cmd = db.NewCommand();
    cmd->SetSQL(sql);
    Bind(cmd->GetParams().get(), values);
    if (!cmd->Execute()) {
        error = cmd->GetLastErrorText();
        return false;
    }
    if (rows)
        *rows = cmd->GetRowsAffected();
    return true;
}

// The open query; empty with the database's reason.
inline Ref<IDBQuery> OpenBound(IDBMechanism& db, const std::string& sql,
                               std::initializer_list<Binding> values, std::string& error) {
    Ref<IDBQuery> q = db.NewQuery();
    q->SetSQL(sql);
    Bind(q->GetParams().get(), values);
    if (!q->Open()) {
        error = q->GetLastErrorText();
        return {};
    }
    return q;
}

}  // namespace kwo
