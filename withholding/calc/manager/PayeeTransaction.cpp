#include "withholding/calc/manager/PayeeTransaction.h"

namespace kwo {

TPayeeTransaction::TPayeeTransaction(IDBMechanism* db, bool* spoilt) : db_(db), spoilt_(spoilt) {
    if (spoilt_) {
        open_ = true;
        return;
    }
    if (!db_) {
        error_ = "no database";
        return;
    }
    nested_ = db_->InTransaction();
    if (!nested_) {
        open_ = db_->BeginTrans();
        if (!open_)
            error_ = db_->GetLastErrorText();
        return;
    }
    Ref<IDBCommand> begin = db_->NewCommand();
    if (!begin || !begin->ExecSQL("SAVEPOINT ykyj_calc_payee")) {
        error_ = begin ? begin->GetLastErrorText() : db_->GetLastErrorText();
        return;
    }
    open_ = true;
}

TPayeeTransaction::~TPayeeTransaction() {
    if (open_)
        Rollback();
}

bool TPayeeTransaction::Exec(const char* sql) {
    Ref<IDBCommand> cmd = db_->NewCommand();
    if (cmd && cmd->ExecSQL(sql))
        return true;
    error_ = cmd ? cmd->GetLastErrorText() : db_->GetLastErrorText();
    return false;
}

bool TPayeeTransaction::Commit() {
    if (!open_)
        return false;
    open_ = false;
    if (spoilt_)
        return true;
    if (!nested_) {
        if (db_->CommitTrans())
            return true;
        error_ = db_->GetLastErrorText();
        return false;
    }
    return Exec("RELEASE ykyj_calc_payee");
}

bool TPayeeTransaction::Rollback() {
    if (!open_)
        return false;
    open_ = false;
    if (spoilt_) {
        *spoilt_ = true;
        return true;
    }
    if (!nested_)
        return db_->RollbackTrans();
    // Back to the savepoint; the outer transaction goes on untouched.
    return Exec("ROLLBACK TO ykyj_calc_payee") && Exec("RELEASE ykyj_calc_payee");
}

}  // namespace kwo
