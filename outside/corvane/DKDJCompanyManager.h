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
    void SetRegisterView(IRegisteView* view) override { register_ = view; }
    void SetSelectQYXXView(ISelectQYXXView* view) override { select_ = view; }
    void SetMutilSelector(IMutilSelector* selector) override { selector_ = selector; }
    void SetSelectBMView(ISelectBMView* view) override { selectBM_ = view; }
    bool Login(IProgressView* progress) override;
    std::vector<CompanyEntry> GetCompanies() override;
    bool SwitchCompany(int id, IProgressView* progress) override;
    bool DeleteCompany(int id) override;
    int UpdateCompanyInfo(int id, const std::string& params) override;
    std::vector<DeclareState> GetDeclareInfos(const std::string& month) override;
    std::string GetErrorText() override { return error_; }
    Ref<IKjywrInfos> GetSelectContext() override;
    bool UpgradeDatabase(IProgressView* progress) override;
    int RefreshKjywrInfo(IKjywrInfo* agent, int reserved1, int reserved2) override;
    int RefreshRegistration(IKjywrInfo* agent, int reserved) override;
    Ref<ICompanyRegInfo> NewCompanyRegInfo() override;
    Ref<IKjywrInfo> RegisterCompany(ICompanyRegInfo* request, IProgressView* progress) override;
    int DownloadCompanyInfo(IKjywrInfo* agent, const std::string& params, IProgressView* progress) override;

  private:
    // The stored record of agent `id` into `agent`: 0, 1 not stored, 2 not read.
    int LoadAgent(int id, IKjywrInfo& agent);

    Ref<ILoginView> login_;
    Ref<ICZYDataCollectView> collect_;
    Ref<IWelcomeView> welcome_;
    Ref<ILoginedCallback> logined_;
    Ref<IRegisteView> register_;
    Ref<ISelectQYXXView> select_;
    Ref<IMutilSelector> selector_;
    Ref<ISelectBMView> selectBM_;
    // Posts a bureau service; 0 with its business data, else the reason in error_.
    int PostService(const std::string& service, const std::string& body, std::string& data);
    std::string error_;
};

}  // namespace kwo::corvane
