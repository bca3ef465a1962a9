#pragma once
// "人员信息采集": the agent's domestic and foreign payees, page by page, with a search panel, head
// counts and tips, and the row actions (add, modify, delete, hide or show abnormal payees, display
// columns, special cases). The screen owns no payee data: the payee manager keeps the condition, the
// result and the paging, and the screen drives it and shows what it holds.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/ColumnSetManager.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/SearchBar.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::payeescreens {

class TfrmNsrMgrView;

// The list actions that live in units of their own (import and export, submission and feedback, batch
// modification, the transfer from the old version); NewPayeeListView (PayeeListScreen.h) sets them. A
// button whose action is not set does nothing.
struct TNsrListActions {
    std::function<void(TfrmNsrMgrView&)> ImportFile;
    std::function<void(TfrmNsrMgrView&)> DownloadTemplate;
    std::function<void(TfrmNsrMgrView&)> Submit;
    std::function<void(TfrmNsrMgrView&)> FetchFeedback;
    std::function<void(TfrmNsrMgrView&)> SyncPersons;
    std::function<void(TfrmNsrMgrView&)> ExportSelected;
    std::function<void(TfrmNsrMgrView&)> ExportAll;
    // Several rows chosen for "修改".
    std::function<void(TfrmNsrMgrView&)> BatchModify;
};

class TfrmNsrMgrView : public ui::Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    explicit TfrmNsrMgrView(QWidget* parent = nullptr);
    ~TfrmNsrMgrView() override;

    TNsrListActions& Actions() { return actions_; }
    ITaxNsrManager* Manager() const { return manager_.get(); }
    ui::TVSTGridViewer& Grid() { return *grid_; }
    int GroupKind() const { return groupKind_; }
    const std::string& LayoutName() const { return layoutName_; }

    // The handlers of the screen's buttons and events.
    std::string InitForm();
    void DoOnTimeShowView();
    void LoadData(bool withProgress);
    void ShowGridData(bool reset, bool sortFirst);
    void ModifyNSR();
    void AddNSR();
    void DeleteNSR();
    void HideAbnormal();
    void ShowAbnormal();
    void SetDisplayColumns();
    void SwitchGroup(int group);
    void ClearQueryCondition();
    void PriorPage();
    void NextPage();
    void PageSizeChanged();
    void PageSizeLeft();
    void SpecialCase();
    void QueryCopied();
    void NextStep();
    void ShowNoticeForm(bool automatic);
    void GetIdentityVerifyResult();
    void ShowRYDJTips();
    void ShowSFZ15Tips();
    void RefreshCounts();
    void CellClicked(INsrItem* payee, const QString& propName);
    // The payees of the selected rows.
    std::vector<Ref<INsrItem>> SelectedPayees();
    // The page's payees as the grid shows them.
    std::vector<INsrItem*> GridPayees();
    // Orders the list by the sort stored with the column settings.
    void SortStored(INsrItems* items);
    // The import result shown inside the screen, until the next import replaces it.
    QPointer<QWidget>& ImportResultView() { return importResultView_; }

    // Controls.
    QLabel* lblTip;
    QLabel* lblSDYF;
    QLabel* lblTotal;
    QLabel* lblIncrease;
    QLabel* lblDecrease;
    QPushButton* btnAdd;
    QToolButton* btnImport;
    QPushButton* btnSubmit;
    QPushButton* btnFeedback;
    QPushButton* btnSync;
    QToolButton* btnExport;
    QPushButton* btnSearch;
    QToolButton* btnMore;
    QMenu* mnuMore;
    QAction* actModify;
    QAction* actDelete;
    QAction* actBatch;
    QAction* actCopied;
    QAction* actColumns;
    QAction* actHide;
    QAction* actShow;
    QAction* actSpecial;
    ui::TSearchBar* pnlSearch;
    ui::TKWOEdit* edtGH;
    ui::TKWOEdit* edtXM;
    ui::TKWOEdit* edtNSRSBH;
    ui::TKWOComboBox* cbbZZLX;
    ui::TKWOEdit* edtZZHM;
    ui::TKWOComboBox* cbbNSRZT;
    ui::TKWOComboBox* cbbRZZT;
    ui::TKWOComboBox* cbbSBZT;
    ui::TKWOComboBox* cbbSFCJLSGL;
    ui::TKWOComboBox* cbbSFGDTZZ;
    ui::TKWOComboBox* cbbSFGY;
    ui::TWendrixDateEdit* dtpGXSJ_Q;
    ui::TWendrixDateEdit* dtpGXSJ_Z;
    ui::TKWOCheckBox* chbBYWSR;
    ui::TKWOCheckBox* chbBYWSK;
    ui::TKWOCheckBox* chbSYWSR;
    ui::TKWOCheckBox* chbSYWSK;
    QPushButton* btnQuery;
    QPushButton* btnReset;
    QTabBar* tabGroups;
    QWidget* pnlGrid;
    QPushButton* btnPagePre;
    QPushButton* btnPageNext;
    QLabel* lblPage;
    QLabel* lblRecords;
    ui::TKWOEdit* edtPageSize;
    QPushButton* btnNextStep;
    QLabel* lblNotice;
    QTimer tmFormInit;

    // The update-time bounds the search controls hold (a date edit shows no date for either).
    QDate DateFrom() const { return dateFrom_; }
    QDate DateTo() const { return dateTo_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The page made from the top down: the tip and the title with the counts, the tool bar, the search
    // panel, the group tabs over the grid's panel, the page bar; the notice tab beside them.
    void BuildLayout();
    void BuildTitle(QVBoxLayout* main);
    void BuildTools(QVBoxLayout* main);
    void BuildSearch(QVBoxLayout* main);
    void BuildGroupsAndGrid(QVBoxLayout* main);
    void BuildPageBar(QVBoxLayout* main);
    void BuildGrid();
    void InitControlsValue();
    void InitColumns();
    void WriteCondition();
    void EnableButtons();
    void SortColumn(ui::TVSTColumn& column, bool ascending);
    int KJYWRID() const;
    bool CloseQuery();

    Ref<ITaxNsrManager> manager_;
    ui::TVSTGridViewer* grid_ = nullptr;
    Ref<IColumnInfos> gridColumns_;
    TNsrListActions actions_;
    int groupKind_ = 0;
    std::string layoutName_ = "NSRJCXXB_ZGJ";
    QPointer<QWidget> importResultView_;
    QDate dateFrom_;
    QDate dateTo_;
    bool shown_ = false;
    bool sfz15Shown_ = false;
};

}  // namespace kwo::payeescreens
