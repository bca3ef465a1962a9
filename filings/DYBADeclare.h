#pragma once
// The deferred-payment filings of the agent (function 10-02): one row per filing with its number, kind,
// persons, filing and declaration times and state, filtered by kind, number and filing time. The ticked
// rows are what the buttons work on. After a send or a feedback both stay off for the installation's
// least interval between sends ("FkInterval"), counted down from the user's last send ("LastSBTime"),
// which holds across screens and restarts.

#include <QPointer>

#include "filings/FilingListScreen.h"
#include "filings/filingservice/DYBAManager.h"
#include "framework/core/Interface.h"

class QLabel;
class QTimer;
class QTreeWidget;

namespace kwo::ui {

class TFilingSearchPanel;
class TFilingTicks;
class TKWOCheckBox;
class TKWOSpeedButton;

class Tfrm_DYBADeclareViewMgr : public TFilingListScreen {
    Q_OBJECT
  public:
    // Throws when the filing service cannot be had: the screen is then not opened.
    explicit Tfrm_DYBADeclareViewMgr(QWidget* parent = nullptr);
    ~Tfrm_DYBADeclareViewMgr() override;

    // The send cool-down's seconds left (0 when the buttons are free); one tick of its timer.
    int RemainingSeconds() const { return remaining_; }
    void TimerTick();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void ResetFilters(bool asButton);
    void LoadData();
    void FillGrid();
    void UpdateOperations();
    void UpdateModify();
    void ChangeForm(int mode, IKWO_YHBA_DYBADeclareItem* record);
    void OpenTicked();
    void CloseDetail() override;
    void DeleteData();
    void SendOrFetch(bool send);
    void ShowFeedback(int row);
    Ref<IKWO_YHBA_DYBADeclareItem> RecordAt(int row) const;
    static QString StatusText(IKWO_YHBA_DYBADeclareItem* r);

    IKWO_YHBA_DYBAManager* manager_ = nullptr;
    Ref<IKWO_YHBA_DYBADeclareItems> records_;
    int remaining_ = 0;

    QWidget* pnlMain_ = nullptr;
    QWidget* pnlHead_ = nullptr;
    TFilingSearchPanel* search_ = nullptr;
    QLabel* lblSDYF_ = nullptr;
    QLabel* lbltime_ = nullptr;
    TKWOSpeedButton* btnAdd_ = nullptr;
    TKWOSpeedButton* btnModify_ = nullptr;
    TKWOSpeedButton* btnDel_ = nullptr;
    TKWOSpeedButton* btnFSSB_ = nullptr;
    TKWOSpeedButton* btnHQFK_ = nullptr;
    TKWOSpeedButton* btnFind_ = nullptr;
    QTreeWidget* vstData_ = nullptr;
    TKWOCheckBox* chkAll_ = nullptr;
    TFilingTicks* ticks_ = nullptr;
    QTimer* tmr1_ = nullptr;
};

}  // namespace kwo::ui
