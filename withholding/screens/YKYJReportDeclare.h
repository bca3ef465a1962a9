#pragma once
// Step 4 of the month: the report about to be declared (or declared) with its totals, its type and
// status, a tree of the report's income kinds and attached schedules that marks what may be declared,
// the result of the checks and of the last action, and the actions the record's state allows: send,
// fetch the feedback (also once, a second after the screen shows), amend, revoke the amendment,
// invalidate and export the declaration forms.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "declaring/DeclareInfo.h"
#include "ui/views/FrmViewBase.h"

namespace kwo::ykyjscreens {

// One row of the report tree.
struct TReportItem {
    QString name;
    int payees = 0;
    Amount income, toWithhold, prepaid, balance;
    bool canDeclare = true;
    int level = 0;
    std::vector<TReportItem> children;
};

class Tfrm_YKYJReportDeclare : public ui::Tfrm_ViewBase {
    Q_OBJECT
  public:
    // `mainView` is the handle of the main view to refresh (0: none).
    Tfrm_YKYJReportDeclare(intptr_t mainView, QWidget* parent);

    void RefreshView();
    // "Declare", "FeedBack", "StartAmend", "RevokeAmend", "InvalidDeclare", "GenerateReport"; any other
    // name only refreshes.
    void DoAction(const std::string& action);
    bool DoGenerateReport();
    bool VerifyBeforeGenerateReport();
    // The one feedback fetch after each showing (the record is read anew on each); when an action runs,
    // right after it.
    void tmrFKTimer();
    // Saves the result box's lines where the clerk chooses.
    void pnlStreamInfoClick();

    // Result-box writers: kind 0 the check title, 1 the feedback title.
    void AddInfoTitle(int kind, bool atTop);
    void AddInfoText(const std::string& text, bool clear);
    void AddResultInfo(const std::string& title, IErrorInfo* error, bool appendFeedback, bool clear);

    const std::vector<TReportItem>& Rows() const { return rows_; }
    bool CanSend() const { return comprehensive_ && relief_ && health_ && pension_; }
    IKWO_DeclareInfo* Record() const { return info_.get(); }
    static QString ActionOf(const QPushButton* button);

    QLabel* lbl_NY;
    QLabel* lblBBInfo;
    QLabel* lblRS;
    QLabel* lblSRZE;
    QLabel* lblYNSE;
    QLabel* lblYINGKJSE;
    QLabel* lblSBLX;
    QLabel* lblStatus;
    QPushButton* btnThree;
    QPushButton* btnOne;
    QPushButton* btnTwo;
    QTreeWidget* VSTMain;
    QScrollArea* scrBody;  // the step's part of the page, scrolling down to a long answer
    QWidget* pnlBottom;
    QPlainTextEdit* mmoInfo;
    QLabel* pnlStreamInfo;
    QTimer* tmrFK;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowDeclareHead();
    void InitActionButtons();
    void DoLoadData();
    void DoVerifyDeclare();
    void InitNodeItems();
    void CheckDeclareEnabled();
    // The payees whose tax waits for a calculation, added to the checks' lines; any stops the send.
    void ListUncalculatedPayees();
    // While an action runs no button may start another; after it, the buttons the record allows.
    void HoldButtons(bool held);
    void NotifyMainView();
    void FillTree();
    void FitResultBox();
    void ButtonClicked(QPushButton* button);
    // The send chain; false where it stopped (nothing sent).
    bool Declare(IProgressView* progress);
    // The whole-staff warnings answered: true to go on sending.
    bool WholeStaffAnswered(const std::string& resultFile);
    void RunAction(const std::string& action);
    Amount YearToDateIncome(const std::string& sdxm);
    int SummaryCount(const std::string& code);

    intptr_t mainView_;
    std::string sdyf_;
    Ref<IKWO_DeclareInfo> info_;
    bool showFeedback_ = false;
    int acting_ = 0;            // actions running (an action may start another one inside its progress)
    bool feedbackDue_ = false;  // the timer fired while an action ran
    bool comprehensive_ = true;
    std::array<bool, 10> kinds_{};  // in the order of IncomeKinds()
    bool relief_ = true, health_ = true, pension_ = true;
    int reliefCount_ = 0, healthCount_ = 0, pensionCount_ = 0;
    std::vector<TReportItem> rows_;
};

// The per-kind checks' failure `message` (a JSON object of the failing kinds' texts under their keys)
// read into the kind flags (in the order of IncomeKinds()) and the lines to show; answers whether the
// whole report may still be declared. A failure that clears no kind's flag clears the report's.
bool ReadKindFailures(const std::string& message, std::array<bool, 10>& kinds,
                      std::vector<std::string>& lines);

// The step screen of "06-05-00-00" in `panel`; the panel's parent is the main view it refreshes.
QWidget* ShowReportDeclare(intptr_t host, QWidget* panel, const std::string& params);

}  // namespace kwo::ykyjscreens
