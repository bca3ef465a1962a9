#pragma once
// The report management of the old-rules client (docs/OldRulesServices.md).

#include <mutex>

#include "outside/brisden/Context.h"
#include "outside/brisden/ReportMgrIntf.h"

namespace kwo::brisden {

// The income items of the old desk and the tables that hold their lines.
struct TTaxItemTable {
    const char* itemCode;
    const char* table;
};
inline constexpr TTaxItemTable kTaxItemTables[] = {
    {"0101", "ZCGZXJMXB"},  // wages and salaries
    {"0103", "QNYCXSR"},    // annual one-off bonus
    {"0400", "FGZXJB"},     // remuneration for services and other non-wage income
};

class TTaxItemManager : public Implements<TTaxItemManager, ITaxItemManager>, public TContextual {
  public:
    TTaxItemManager(std::string itemCode, std::string table)
        : code_(std::move(itemCode)), table_(std::move(table)) {}
    std::string GetItemCode() override { return code_; }
    std::string GetTableName() override { return table_; }
    int LoadItems(const std::string& month, std::vector<TTaxItem>& items) override;
    int SaveItems(const std::vector<TTaxItem>& items, const std::string& month,
                  const std::string& params) override;
    std::string GetErrorText() override;

  private:
    std::mutex mutex_;
    std::string code_;
    std::string table_;
    std::string error_;
};

class TReportResetPart : public Implements<TReportResetPart, IReportResetPart>, public TContextual {
  public:
    void Reset() override;
    int Reload(const std::string& text) override;
    int GetResetCount() override;

  private:
    std::mutex mutex_;
    int resets_ = 0;
    int agent_ = -1;
};

class TReportQueryPart : public Implements<TReportQueryPart, IReportQueryPart>, public TContextual {
  public:
    int CountOldDeductionItems(const std::string& month) override;
    std::string GetErrorText() override { return error_; }

  private:
    std::string error_;
};

class TReportMgrService : public Implements<TReportMgrService, IReportMgrService> {
  public:
    TReportMgrService();
    // Every part works on this database and agent (tests).
    void Pin(Ref<IDBMechanism> db, int agent, const std::string& agentCode);

    Ref<IReportResetPart> GetReportResetPart() override { return reset_; }
    std::vector<Ref<ITaxItemManager>> GetTaxItemManagers() override;
    Ref<IReportQueryPart> GetReportQueryPart() override { return query_; }

  private:
    Ref<TReportResetPart> reset_;
    Ref<TReportQueryPart> query_;
    std::vector<Ref<TTaxItemManager>> managers_;
};

}  // namespace kwo::brisden
