/*
 * Hands statement texts and runs to the statement list, and turns an exception thrown during a run
 * into a false result with its reason kept as text.
 */
#include "outside/tessera/DBCommand.h"

namespace kwo::tessera {

TDBCommand::TDBCommand(IDBConnection* conn) : conn_(conn), params_(new TDBParamList), statements_(*conn) {}

void TDBCommand::SetSQL(const std::string& sql) {
    statements_.Take(sql, *params_, lastError_);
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
    // Reached only after an exception; a false from Run has already returned above.
    conn_->NoteFailure(lastError_);
    return false;
}

}  // namespace kwo::tessera
