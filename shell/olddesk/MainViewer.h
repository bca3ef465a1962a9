#pragma once
// The home page of the old-rules client: the income month the client works on with its month picker,
// the grid of function cells and the tax notices. It keeps the month in step with the withholding
// system manager, reacts to the frame's messages (as Qt events) and starts the start-up chain once it
// is shown.

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/common/CustomForm.h"
#include "shell/common/MonthDropDown.h"
#include "shell/olddesk/DeskBusiness.h"
#include "shell/olddesk/MainViewCell.h"

namespace kwo::olddesk {

// The desk's own messages, posted to itself.
enum : int {
    kMsgEnableForm = 0x0411,    // enable, hand the handle to the sub-application information
    kMsgGuides = 0x0412,        // the outside program and the function guide
    kMsgStartupChain = 0x0413,  // the start-up checks
    kMsgRefreshCells = 0x0414,  // the personnel cell's counts
    kMsgAppNotice = 0x0415,     // the application notice
    kMsgResetData = 0x0D01,     // the agent changed: payees, reports and declarations again
    kMsgFrameShow = 0x5451,     // from the frame; its parameter 4 shows the desk again
};
inline constexpr const char* kEndProcessText = "21586";

QEvent::Type DeskMessage(int code);

// The month a picker choice names: neither year nor month (the link to the tax month of today) gives
// the month before the current calendar month.
std::string PickedMonth(std::optional<int> year, std::optional<int> month, const QDate& today);

class Tfrm_MainViewer : public shell::Tfrm_Custom {
  public:
    explicit Tfrm_MainViewer(QWidget* parent = nullptr);
    ~Tfrm_MainViewer() override;

    // Ends the process (the frame's "21586"); tests put their own action here.
    void SetEndProcess(std::function<void()> end) { endProcess_ = std::move(end); }
    // Stands for the calendar date (tests).
    void SetToday(QDate today) { today_ = today; }

    void InitSDYF();
    void InitMenus();
    void RefreshDeclareState();
    void BuildFunctionCells();
    void BuildNewsCells();
    bool AddMissingMonthData(const std::string& month);
    // The handler of a chosen month ("yyyyMM").
    void dtSDYFCloseUp(const std::string& month);
    void imgSDYFClick();
    void OnMonthPicked(std::optional<int> year, std::optional<int> month);
    void RefreshCells();
    // Enables the certificate check that fires once (the start-up chain does).
    void EnableSHCATimer() { tmrSHCA_->start(); }
    // The certificate check: an online filer whom the bureau did not verify at the start is told so,
    // and one whose area certificate is about to expire is shown how to renew it.
    void tmrSHCATimer();
    // Started when the update-steps guide closes: keeps the embedded browser's window above the desk.
    void StartStudyTimer() { studyTimer_->start(); }
    bool StudyTimerActive() const { return studyTimer_->isActive(); }

    const TMainFrameBusiness& Business() const { return *business_; }
    bool NewClientInstalled() const { return newClient_; }
    bool UpgradeNoticeShown() const { return upgradeShown_; }
    void SetUpgradeNoticeShown() { upgradeShown_ = true; }
    std::vector<std::string>& RiskPushAgents() { return riskPushAgents_; }

    QPushButton* dtSDYF;  // the picker: the desk's month, "yyyy年MM月"
    QPushButton* imgSDYF;
    QLabel* lblWXTS;
    QLabel* imgTips;
    QGridLayout* grdViewers;
    QGridLayout* grdNews;
    shell::TFrmRQ* MonthPicker() const { return picker_; }
    const std::vector<shell::TFlowGridCell*>& FunctionCells() const { return cells_; }
    const std::vector<shell::TFlowGridCell*>& NewsCells() const { return news_; }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void ResetPicker();
    DeskCellEnv CellEnv();
    void ApplyFirstMenuRule();
    void OnMessage(int code);
    // Runs a posted message; one of the start-up messages that comes while another still runs waits.
    void RunMessage(int code);

    std::unique_ptr<TMainFrameBusiness> business_;
    shell::TFrmRQ* picker_ = nullptr;
    std::vector<shell::TFlowGridCell*> cells_;
    std::vector<shell::TFlowGridCell*> refreshable_;
    std::vector<shell::TFlowGridCell*> news_;
    std::vector<std::string> riskPushAgents_;
    bool newClient_ = false;
    bool upgradeShown_ = false;
    bool runningStartup_ = false;
    std::vector<int> deferredStartup_;
    QTimer* tmrSHCA_;
    QTimer* studyTimer_;
    QDate today_;
    std::function<void()> endProcess_;
};

}  // namespace kwo::olddesk
