#pragma once
// The small services of the old-rules desk: online help, report fill modes, the agent list, risk
// notices, hot-spot records and the health scan (docs/OldRulesServices.md).

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "outside/brisden/AgentInfoIntf.h"
#include "outside/brisden/Context.h"
#include "outside/brisden/FillModeIntf.h"
#include "outside/brisden/HealthScanIntf.h"
#include "outside/brisden/HotSpotIntf.h"
#include "outside/brisden/OnlineHelpIntf.h"
#include "outside/brisden/RiskPushIntf.h"

namespace kwo::brisden {

// Whether an address may be handed to the browser: http or https with a host.
bool IsWebAddress(const std::string& address, bool httpsOnly = false);

class TOnlineHelpManager : public Implements<TOnlineHelpManager, IOnlineHelpManager> {
  public:
    using Opener = std::function<bool(const std::string& address)>;
    // The help index and the browser; by default the sub-application's "Help/OnlineHelp.ini" and the
    // desktop's browser.
    explicit TOnlineHelpManager(std::filesystem::path index = {}, Opener opener = {});

    bool ShowHelp(const std::string& kind) override;
    int ShowHelpText(const std::u16string& params) override;
    void SetHelpKey(const std::string& key) override;
    std::string GetHelpKey() override;
    std::string PageShown(const std::string& funcCode) override;
    std::string PageClosed() override;
    std::string ShowBusinessGuide(const std::string& funcCode) override;
    std::string ShowCommonQuestions(const std::string& funcCode) override;

  private:
    std::string Address(const std::string& key);
    std::string Open(const std::string& key);

    std::mutex mutex_;
    std::filesystem::path index_;
    Opener opener_;
    std::string key_;
    std::string previousKey_;
};

class TReportFillModeManager : public Implements<TReportFillModeManager, IReportFillModeManager>,
                               public TContextual {
  public:
    int Refresh() override;
    int GetFillMode(const std::string& itemCode) override;
    int SetFillMode(const std::string& itemCode, int mode) override;

  private:
    std::mutex mutex_;
    bool loaded_ = false;
    std::map<std::string, int> modes_;
};

class TKjywrInfoManager : public Implements<TKjywrInfoManager, IKjywrInfoManager>, public TContextual {
  public:
    int GetAgentList(std::vector<TAgentEntry>& list, int scope, int valid) override;
    std::string GetErrorText() override { return error_; }

  private:
    std::string error_;
};

class TRiskPushManager : public Implements<TRiskPushManager, IRiskPushManager>, public TContextual {
  public:
    int GetItemCount() override;
    std::string GetPageUrl() override;
};

class THotSpotCollector : public Implements<THotSpotCollector, IHotSpotCollector> {
  public:
    // The log file; by default "Log/HotSpot.log" in the sub-application's user-data folder.
    explicit THotSpotCollector(std::filesystem::path file = {}) : file_(std::move(file)) {}

    void RecordTiming(const std::string& name, const std::string& milliseconds, int flag) override;
    void RecordErrorData(const std::string& json) override;
    void RecordEvent(const std::string& code, const std::string& text) override;
    int GetRecordCount() override;

  private:
    void Append(const std::string& line);

    std::mutex mutex_;
    std::filesystem::path file_;
    int count_ = 0;
};

class THealthScanManager : public Implements<THealthScanManager, IHealthScanManager> {
  public:
    int ScanFile(const std::string& plateFile) override;
    std::vector<std::string> GetMissingFiles() override;
    std::string GetErrorText() override;

  private:
    std::mutex mutex_;
    std::vector<std::string> missing_;
    std::string error_;
};

}  // namespace kwo::brisden
