#pragma once
// The company manager over the company tables of the client's database (KJYWRXXB, UC_GROUP).

#include "outside/corvane/DKDJCompanyManagerIntf.h"

namespace kwo::corvane {

class TDKDJCompanyManager : public Implements<TDKDJCompanyManager, IDKDJCompanyManager> {
  public:
    bool Init() override;
    void SetLoginView(ILoginView* view) override { login_ = view; }
    void SetCZYDataCollectView(ICZYDataCollectView* view) override { collect_ = view; }
    void SetWelcomeView(IWelcomeView* view) override { welcome_ = view; }
    void SetOnLogined(ILoginedCallback* callback) override { logined_ = callback; }
    bool Login(IProgressView* progress) override;
    std::vector<CompanyEntry> GetCompanies() override;
    bool SwitchCompany(int id, IProgressView* progress) override;
    bool DeleteCompany(int id) override;
    int UpdateCompanyInfo(int id, const std::string& params) override;
    std::vector<DeclareState> GetDeclareInfos(const std::string& month) override;
    std::string GetErrorText() override { return error_; }
    Ref<IKjywrInfos> GetSelectContext() override;
    bool UpgradeDatabase() override;
    int RefreshKjywrInfo(IKjywrInfo* agent, int reserved1, int reserved2) override;
    int RefreshRegistration(IKjywrInfo* agent, int reserved) override;

  private:
    // The stored record of agent `id` into `agent`: 0, 1 not stored, 2 not read.
    int LoadAgent(int id, IKjywrInfo& agent);

    Ref<ILoginView> login_;
    Ref<ICZYDataCollectView> collect_;
    Ref<IWelcomeView> welcome_;
    Ref<ILoginedCallback> logined_;
    std::string error_;
};

}  // namespace kwo::corvane
