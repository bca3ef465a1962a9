#pragma once
// Reading through a connection: the whole result is kept, so its size is known at once; or, forward
// only, a window of it at a time.

#include <memory>
#include <string>

#include "outside/tessera/DBConnection.h"
#include "outside/tessera/DBParams.h"
#include "outside/tessera/DBResult.h"
#include "outside/tessera/DBStatement.h"

namespace kwo::tessera {

class TDBQuery : public Implements<TDBQuery, IDBQuery> {
  public:
    explicit TDBQuery(IDBConnection* conn);

    bool OpenSQL(const std::string& sql) override;
    void SetSQL(const std::string& sql) override;
    bool Open() override;
    void Close() override;
    bool IsActive() override { return active_; }
    void First() override;
    void Next() override;
    bool IsEof() override { return result_->Current() >= result_->Rows(); }
    int GetRecordCount() override { return result_->Before() + result_->Rows(); }
    int GetFieldCount() override { return result_->Cols(); }
    Ref<IDBRecord> GetRecord() override { return Ref<IDBRecord>(record_.get()); }
    Ref<IDBFields> GetFields() override { return Ref<IDBFields>(record_.get()); }
    Ref<IDBParamList> GetParams() override { return Ref<IDBParamList>(params_.get()); }
    std::string GetSQL() override { return statements_.Text(); }
    std::string GetLastErrorText() override { return lastError_; }
    void SetForwardOnly(bool on) override { window_ = on ? kWindow : 0; }

  private:
    static constexpr int kWindow = 2048;

    Ref<IDBConnection> conn_;
    Ref<TDBParamList> params_;
    TStatementList statements_;
    std::shared_ptr<TResultSet> result_;
    Ref<TDBRecord> record_;
    bool active_ = false;
    int window_ = 0;  // rows a forward-only query keeps; 0: every row
    std::string lastError_;
};

}  // namespace kwo::tessera
