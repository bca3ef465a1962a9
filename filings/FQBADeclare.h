#pragma once
// The instalment filings of the current income month: one row per filing with its kind, number, time,
// payee count and state. The ticked rows are what every button works on; deleting refuses declared
// filings, sending refuses filings with abnormal payees, and both report per filing.

#include <QPointer>

#include "filings/FilingListScreen.h"
#include "framework/core/Interface.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kwo {
class IKWO_YHBA_FQBADeclareInfo;
class IKWO_YHBA_FQBADeclareInfoMgr;
class IKWO_YHBA_FQBADeclareInfos;
}  // namespace kwo

namespace kwo::ui {

class TKWOCheckBox;
class TKWOSpeedButton;
class TFilingTicks;
class Tfrm_FQBAMgr;

class Tfrm_FQBADeclare : public TFilingListScreen {
    Q_OBJECT
  public:
    // Throws when the filing service cannot be had: the screen is then not opened.
    explicit Tfrm_FQBADeclare(QWidget* parent = nullptr);
    ~Tfrm_FQBADeclare() override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Reload();
    void RefreshHead();
    void FillGrid();
    // Opens the filing's detail screen in place of the list: 0 add, 1 modify, 3 double-clicked, 4 view.
    void ChangeForm(int mode, int row);
    void CloseDetail() override;
    void UpdateModify();
    void DeleteData();
    // Sends the ticked filings, or asks for their feedback, unless one of them may not go.
    void SendOrFetch(bool send);
    // Empty when the filing may be sent, else why not.
    std::string PreSendCheck(IKWO_YHBA_FQBADeclareInfo* info);
    Ref<IKWO_YHBA_FQBADeclareInfos> TickedList() const;
    static QString StatusText(int sbzt, int fkzt);
    // The filing shown in a row, in grid order; null outside the rows.
    Ref<IKWO_YHBA_FQBADeclareInfo> RecordAt(int row) const;

    IKWO_YHBA_FQBADeclareInfoMgr* manager_ = nullptr;
    Ref<IKWO_YHBA_FQBADeclareInfos> records_;

    QWidget* pnlMain_ = nullptr;
    std::vector<QWidget*> listPanels_;
    QLabel* lblSDYF_ = nullptr;
    QLabel* lblPageRecCount_ = nullptr;
    TKWOSpeedButton* btnAdd_ = nullptr;
    TKWOSpeedButton* btnModify_ = nullptr;
    TKWOSpeedButton* btnView_ = nullptr;
    TKWOSpeedButton* btnDel_ = nullptr;
    TKWOSpeedButton* btnFSSB_ = nullptr;
    TKWOSpeedButton* btnHQFK_ = nullptr;
    QTreeWidget* vstData_ = nullptr;
    TKWOCheckBox* chkAll_ = nullptr;
    TFilingTicks* ticks_ = nullptr;
};

}  // namespace kwo::ui
