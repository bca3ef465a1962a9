#pragma once
// Step 2 of the month: makes sure the earlier months' cumulative figures are there, calculates every
// payee's withholding tax, totals the month, and lists the calculation rows of one income kind at a
// time with the kind's totals, a search, paging, export and the detail of one payee. A declared month
// is only shown.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "declaring/DeclareInfo.h"
#include "ui/views/FrmViewBase.h"
#include "ui/views/QueryBar.h"
#include "ui/views/VSTGridView.h"
#include "withholding/calc/formulas/CalcPublicIntf.h"
#include "withholding/screens/IncomeKinds.h"

namespace kwo::ykyjscreens {

class Tfrm_YKYJCalcTax : public ui::Tfrm_ViewBase {
    Q_OBJECT
  public:
    // `mainView` is the handle of the main view to refresh (0: none).
    Tfrm_YKYJCalcTax(intptr_t mainView, QWidget* parent);
    ~Tfrm_YKYJCalcTax() override;

    // The calculation on opening (nothing for a declared month), then the first kind of the choice.
    void DoInitFormData();
    void btnReCalcClick();
    void btnExportClick();
    void btnFindClick();
    // The kind of the choice's entry: its columns and its rows.
    void cbxSDXMChange();
    void LoadData();
    // The filtered rows from the first page (or the page kept).
    void DoFilter();
    void ShowGridData(bool firstPage);
    void GoToPage(int page);
    // The detail of the focused row (modal); false when no row is focused.
    bool VSTDblClickEvent();

    const IncomeKind* CurrentKind() const { return kind_; }
    bool Declared() const { return declared_; }
    ui::TVSTGridViewer* Grid() const { return grid_.get(); }
    IYKYJCalcItems* FilteredRows() const { return filtered_.get(); }
    int CurrentPage() const { return page_; }
    // The payee's document number, job number and name, unfolded by `btnFind`.
    const ui::TQueryBar& QueryBar() const { return queryBar_; }

    QLabel* lbl_NY;
    QLabel* lblBBInfo;
    QLabel* lblRS;
    QLabel* lblSRZE;
    QLabel* lblYNSE;
    QLabel* lblYBTSE;
    QLabel* lbl_JJFS;
    QPushButton* btnFind;
    QPushButton* btnExport;
    QPushButton* btnReCalc;
    QLabel* lblHZSBHint;
    QComboBox* cbxSDXM;
    QLabel* lblSDXMRS;
    QLabel* lblSDXMSRE;
    QLabel* lblSDXMYKJSE;
    QWidget* pnlClient;
    QLabel* lblPageRecCount;
    QLabel* lblPageInfo;
    QPushButton* btnPagePre;
    QPushButton* btnPageNext;
    QLineEdit* edtPageNum;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void DoInitPageBtn();
    void ShowTSLHZInfo();
    void DoInitColumns();
    void ShowSDXMSummary();
    void RefrashPageInfo(bool firstPage);
    void edtPageNumExit();
    int PageSize() const;
    // The footer's totals over every filtered row, once per filtering.
    void SumFilteredRows();
    // The earlier months' figures fetched; false when the fetch failed (its message shown) or the
    // identity could not be verified.
    bool DownloadEarlierPeriods();
    // False while months the calculation needs are missing (the clerk was told which, and may answer
    // that the agent is newly registered); `notice` is the fetch's own hint, shown when nothing came
    // (`fetched` false) and nothing is missing.
    bool EarlierPeriodsComplete(const std::string& notice, bool fetched);
    bool CalcAndSummarize(bool calculate);
    void NotifyMainView();
    int KindPayees(const IncomeKind& kind);

    intptr_t mainView_;
    std::string sdyf_;
    ui::TQueryBar queryBar_;
    Ref<IKWO_DeclareInfo> info_;
    bool declared_ = false;
    bool shown_ = false;
    const IncomeKind* kind_ = nullptr;
    std::vector<const IncomeKind*> choices_;
    Ref<IYKYJCalcItems> all_;
    Ref<IYKYJCalcItems> filtered_;
    Ref<IColumnInfos> columns_;
    std::map<std::string, Amount> sums_;
    std::unique_ptr<ui::TVSTGridViewer> grid_;
    int page_ = 1;
};

// The step screen of "06-04-00-00" in `panel`; the panel's parent is the main view it refreshes.
QWidget* ShowCalcTaxInfo(intptr_t host, QWidget* panel, const std::string& params);

}  // namespace kwo::ykyjscreens
