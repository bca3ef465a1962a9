/*
 * Ties one parameter list and one statement list to a connection: SetSQL gives both a text, values
 * are set through GetParams, and Execute runs with them.
 */
#pragma once
// Writing through a connection: statement texts with ":" parameters, prepared once per text.

#include <string>

#include "outside/tessera/DBConnection.h"
#include "outside/tessera/DBParams.h"
#include "outside/tessera/DBStatement.h"

namespace kwo::tessera {

class TDBCommand : public Implements<TDBCommand, IDBCommand> {
  public:
    explicit TDBCommand(IDBConnection* conn);

    bool ExecSQL(const std::string& sql) override;
    void SetSQL(const std::string& sql) override;
    bool Execute() override;
    void Reset() override { params_->ClearValues(); }
    // The command's own list, not a copy: values set through it are what the next Execute passes
    // on.
    Ref<IDBParamList> GetParams() override { return Ref<IDBParamList>(params_.get()); }
    void SetParamCheck(bool on) override { paramCheck_ = on; }
    bool GetParamCheck() override { return paramCheck_; }
    int GetRowsAffected() override { return statements_.Changes(); }
    std::string GetSQL() override { return statements_.Text(); }
    std::string GetLastErrorText() override { return lastError_; }

  private:
    // Declared before statements_, so this reference is released only after the statements are
    // destroyed.
    Ref<IDBConnection> conn_;
    Ref<TDBParamList> params_;
    TStatementList statements_;
    bool paramCheck_ = true;
    std::string lastError_;
};

}  // namespace kwo::tessera
