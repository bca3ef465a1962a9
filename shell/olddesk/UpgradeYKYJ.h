#pragma once
// "通 知 说 明": the old-rules desk's offer, once per desk start, to install the new-rules client. Its
// one button switches the frame to the new client's download and reports the installation's agents to
// the bureau (J117).

#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/services/UIServiceIntf.h"
#include "shell/common/CustomDlgNew.h"

namespace kwo::olddesk {

struct TReportedAgent {
    std::string djxh;
    std::string nsrsbh;
};

// The J117 body: {"qyxxList": [{"djxh", "nsrsbh"}, …]} in the list's order.
std::string AgentsReportBody(const std::vector<TReportedAgent>& agents);
// Posts J117 on the bureau's JSON link with the header "mac" on this request only. The answer is not
// read and nothing is reported; the trace names the number of agents, never their numbers.
void ReportAgents(const std::vector<TReportedAgent>& agents, const std::string& mac);

// What the offer needs of the platform and the frame.
struct TUpgradeContext {
    std::filesystem::path subAppRootFolder;  // the new client is installed when its AppComs file is there
    std::string platformVersion;             // the platform manager's version text
    std::string mac;                         // the platform manager's MAC address text
    IUIService* ui = nullptr;
    std::function<void(const std::string& text)> showWaitText;
    // The frame's channel switch (app code, menu caption, child view id, switch mode).
    std::function<void(const std::string& app, const std::string& caption, const std::string& view,
                       const std::string& mode)>
        clickChannel;
    std::function<void(const std::string& code)> openFunction;  // a frame function without parent form
    std::function<std::vector<TReportedAgent>()> agents;        // the company manager's list, reloaded
};

bool NewClientInstalled(const std::filesystem::path& subAppRootFolder);

class TfrmUpgradeYKYJ : public shell::Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit TfrmUpgradeYKYJ(TUpgradeContext context, QWidget* parent = nullptr);
    QPushButton* btnUpgrade;  // "下载升级"
    QTimer* Timer;

  protected:
    // The body drags the window like a title bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void btnUpgradeClick();
    void TimerTick();

    TUpgradeContext context_;
    int dots_ = 0;
};

// Shows the offer unless the new client is installed; a platform of another version is told that the
// upgrade failed.
void ShowUpgradeYKYJ(const TUpgradeContext& context);

}  // namespace kwo::olddesk
