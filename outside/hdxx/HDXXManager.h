#pragma once
// The assessment-information service over the client's database: the download replaces the agent's
// stored assessment in one transaction; the reads answer from the stored rows, so every module that
// asks sees the same assessment, also after a restart.

#include <functional>

#include "framework/services/TesseraIntf.h"
#include "outside/hdxx/HDXXManagerIntf.h"

namespace kwo {

class THDXXManager : public Implements<THDXXManager, IHDXXManager> {
  public:
    // Where the service finds its connection and agent; the default asks the global services.
    using Context = std::function<bool(Ref<IDBMechanism>& db, int& agent)>;
    static void SetContext(Context context);

    int DownloadHDXX(IProgressView* progress) override;
    Ref<IErrorInfo> GetErrorInfo() override;
    Ref<IHDXXInfo> GetCurrentHDXX() override;
    std::string GetLastUpdateTime() override;
    Ref<IHDXXInfo> GetEnterpriseHDXX(const std::string& start, const std::string& end) override;
    Ref<ITZZXXItem> GetInvestorHDXX(int zzlx, const std::string& zzhm) override;
    Ref<ITZZXXItems> GetInvestorHDXXList(const std::string& start, const std::string& end) override;
    Ref<ISLXXItem> GetRateTable(DateTime first, DateTime last) override;
    Ref<IPrepaidTaxList> GetPrepaidTaxList() override;
    Ref<ILastYearIncomeList> GetLastYearIncomeList() override;

    // Stores a download's business data (the JSON object of docs/BureauMessages.md) for the agent.
    bool StoreAnswer(const std::string& data);

  private:
    bool Connect(Ref<IDBMechanism>& db, int& agent);
    Ref<IHDXXInfo> AssessmentWhere(const std::string& condition);
    // `condition` and `tail` are made by the service itself, never from outside values.
    Ref<ITZZXXItems> InvestorsWhere(const std::string& condition, const std::string& tail = "ORDER BY ROWID");

    Ref<IErrorInfo> error_;
};

}  // namespace kwo
