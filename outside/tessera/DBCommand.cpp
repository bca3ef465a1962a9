#include "outside/tessera/DBCommand.h"

namespace kwo::tessera {

TDBCommand::TDBCommand(IDBConnection* conn) : conn_(conn), params_(new TDBParamList), statements_(*conn) {}

void TDBCommand::SetSQL(const std::string& sql) {
    try {
        if (sql != statements_.Text())
            statements_.SetText(sql, *params_);
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
}

bool TDBCommand::ExecSQL(const std::string& sql) {
    SetSQL(sql);
    return Execute();
}

bool TDBCommand::Execute() {
    try {
        lastError_.clear();
        return statements_.Run(*params_, nullptr, lastError_);
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
    conn_->NoteFailure(lastError_);
    return false;
}

}  // namespace kwo::tessera
