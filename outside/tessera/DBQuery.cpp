#include "outside/tessera/DBQuery.h"

namespace kwo::tessera {

TDBQuery::TDBQuery(IDBConnection* conn)
    : conn_(conn),
      params_(new TDBParamList),
      statements_(*conn),
      result_(std::make_shared<TResultSet>()),
      record_(new TDBRecord) {}

void TDBQuery::SetSQL(const std::string& sql) {
    Close();
    statements_.Take(sql, *params_, lastError_);
}

bool TDBQuery::OpenSQL(const std::string& sql) {
    SetSQL(sql);
    return Open();
}

bool TDBQuery::Open() {
    Close();
    try {
        lastError_.clear();
        if (statements_.Run(*params_, result_.get(), lastError_, window_)) {
            record_ = new TDBRecord(result_);
            active_ = true;
            return true;
        }
    } catch (const std::exception& e) {
        lastError_ = e.what();
        conn_->NoteFailure(lastError_);
    }
    result_->Clear();
    return false;
}

void TDBQuery::First() {
    if (result_->Before() > 0)
        Open();  // a forward-only result cannot go back: it is read anew
    else
        result_->SetCurrent(0);
}

void TDBQuery::Next() {
    result_->SetCurrent(result_->Current() + 1);
    if (result_->Current() >= result_->Rows() && statements_.CursorOpen()) {
        std::string error;
        if (!statements_.Fetch(result_.get(), error))
            lastError_ = error;
    }
}

void TDBQuery::Close() {
    statements_.CloseCursor();
    if (active_ || result_->Rows() > 0 || result_->Cols() > 0) {
        result_->Clear();
        record_ = new TDBRecord;
    }
    active_ = false;
}

}  // namespace kwo::tessera
