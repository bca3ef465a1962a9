#pragma once
// The withholding system manager of the old-rules client (docs/OldRulesServices.md).

#include <mutex>

#include "outside/brisden/Context.h"
#include "outside/brisden/DKDJManagerIntf.h"
#include "outside/brisden/SBInfoIntf.h"

namespace kwo::brisden {

class TDKDJManager : public Implements<TDKDJManager, IDKDJManager>, public TContextual {
  public:
    TDKDJManager() = default;
    // Works on this declaration information and upgrade file instead of the client's.
    TDKDJManager(Ref<ISBInfo> info, std::string upgradeFile)
        : info_(std::move(info)), upgradeFile_(std::move(upgradeFile)) {}

    int ExecuteSchemaLift() override;
    void SetStarted(bool started) override;
    bool IsStarted() override;
    void EndStartup() override;
    void SetEditWSBSCallback(EditWSBSCallback callback) override;
    int EditWSBS() override;
    int PrepareDesk(IProgressView* progress) override;
    int ChangeIncomeMonth(const std::string& month, const std::string& kind,
                          IProgressView* progress) override;
    void AfterFeedback() override;
    int VerifyAccount(IKjywrInfo& agent, std::string& message) override;
    int DownloadRevenueInfos(std::vector<TRevenueInfo>& infos, bool fromBureau) override;
    int Finish(const std::string& text, IProgressView* progress) override;
    std::string GetErrorText() override;

  private:
    Ref<ISBInfo> Info();
    int Fail(std::string text);

    std::mutex mutex_;
    Ref<ISBInfo> info_;
    std::string upgradeFile_;
    bool started_ = false;
    EditWSBSCallback editWSBS_;
    std::string error_;
};

}  // namespace kwo::brisden
