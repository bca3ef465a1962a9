#pragma once
// The home page: the tax month with its drop-down, the 3x3 function cells and the pending dispute
// notices; it runs the start-up jobs when shown and refreshes after every login.
//
// The page's messages are Qt events of their own numbers (HomeMessage); OnLoginedEvent posts 1044 to
// the page registered as the sub-application's main view.

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "outside/corvane/NoticeManagerIntf.h"
#include "shell/common/MonthDropDown.h"
#include "shell/newshell/MainViewCell.h"
#include "shell/newshell/NewsThread.h"

namespace kwo::shell {

// The messages of the home page.
enum HomeMessageCode : int {
    kMsgRegisterMainView = 1041,
    kMsgStartupJobs = 1042,
    kMsgAgentSwitched = 1043,
    kMsgAfterLogin = 1044,
    kMsgReloadPayees = 3329,
};
QEvent::Type HomeMessage(int code);
// Posts a message to the page behind a window handle; false when the handle names no live page.
bool PostHomeMessage(intptr_t handle, int code);

// Set by the company manager's list when the user picks another agent; cleared by the home page after
// the login that follows. Read at exit.
bool CompanySwitching();
void SetCompanySwitching(bool on);

// The hall edition's reminder to clear the client's local data after closing (caption "提醒", button
// "知道了").
void ShowDataClearingReminder();

class Tfrm_KWOHomePage : public QWidget {
    Q_OBJECT
  public:
    explicit Tfrm_KWOHomePage(QWidget* parent = nullptr);
    ~Tfrm_KWOHomePage() override;

    // The special-deduction update check: 0 when new deduction data can be downloaded. The shell module
    // installs the deduction category service's check; without one the page says nothing.
    using HomePageHintFn = std::function<int()>;
    void SetHomePageHint(HomePageHintFn hint) { homePageHint_ = std::move(hint); }
    // Run once the page is up at every showing (the shell module makes sure of the declaration security
    // type there).
    void SetShowCheck(std::function<void()> check) { showCheck_ = std::move(check); }

    // The month the picker shows, "yyyyMM".
    std::string ShownMonth() const { return shownMonth_; }
    // The month choice as the drop-down reports it (both empty: the tax month of today).
    void OnMonthSelect(std::optional<int> year, std::optional<int> month);
    // Loads the pending dispute notices into the panel (or only resets it).
    void GetMessages(bool load);
    void OpenDropDown();
    // The one-off repair after the merger of the tax offices: in the areas 44, 64, 12 and 65 of a frame
    // of inner version 1, the payees' bureau registration is reset once per agent so that they are
    // sent again ([<agent code>] IsShowCXBS = "1" afterwards). True when it ran.
    bool RefreshRYXX();
    // Once per agent ([<agent code>] "IsShowSBFNotice" = "1" after a start): the installation's notice
    // program with "Action=notice". True when it was started now.
    bool ShowSBFNotice();
    // The forced security check of an agent that asks for it ([<agent code>] qzaqyz = "1"): the
    // certificate manager's token check, whatever the command line says.
    void ShowAQYZ();
    // The notice refresh: a worker fetches new notices and marks "MessFalg.ini" in the temporary
    // folder; TimerDisMess, running since the first showing or the last change of agent, sees the mark
    // and brings the badge, the pop-up message view and the panel up to date.
    void StartNewsThread();
    void RefreshNoticeCount();
    std::filesystem::path NewsFlagFile() const;

    QPushButton* dtSDYF;
    QLabel* lblWXTS;
    QLabel* labNum;
    QPushButton* labMore;
    QLabel* pnlNewCent;
    std::vector<QPushButton*> labMess;
    std::vector<QLabel*> labDate;
    std::vector<THomeCell*> cells;
    TFrmRQ* frmRQ = nullptr;

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void InitSDYF();
    void InitMenus();
    void BuildViewers();
    void RefreshCells();
    void StartupJobs();
    void WritePID();
    void ShowHomePageHint();
    void MonthChosen(const std::string& month);
    void ShowMonth(const std::string& month);
    void OpenNotice(size_t index);
    // Row `row` of the pending items clicked: the tax due first when there is some, then the notices.
    void OpenPending(size_t row);
    // The line of the income month's comprehensive-income tax declared and not yet paid; empty when
    // none is due.
    QString DueTaxItem() const;

    std::string shownMonth_;
    std::vector<NoticeInfo> notices_;
    QString dueTax_;  // the pending line of the tax due, empty when none
    HomePageHintFn homePageHint_;
    std::function<void()> showCheck_;
    QGridLayout* grid_ = nullptr;
    QTimer* AqyzTimer = nullptr;

  public:
    QTimer* MsgTimer = nullptr;
    QTimer* TimerDisMess = nullptr;
    // Started on creation in the hall edition only: the data-clearing reminder 300 ms later, once.
    QTimer* TimerHallEdition = nullptr;

  private:
    void WatchNews();
    std::string lastAgent_ = "nil";  // the agent seen at the last activation
};

}  // namespace kwo::shell
