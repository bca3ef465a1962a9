#pragma once
// The fill list of one income item for the month: a toolbar of operations, a foldable search, the
// month's totals, the grid of the item's rows (with the summary-declaration rows where the item may be
// declared in summary) and a paging bar. One screen for every income kind: the kind's manager does
// the kind's work.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/records/PageInfo.h"
#include "ui/views/FrmViewBase.h"
#include "ui/views/FrmYKYJShowExcelContent.h"
#include "ui/views/MutiEventMgnt.h"
#include "ui/views/PopMenuControl.h"
#include "ui/views/QueryBar.h"
#include "ui/views/VSTGridView.h"
#include "withholding/screens/IncomeKinds.h"
#include "withholding/screens/YJYKReportEdit.h"

namespace kwo::ykyjscreens {

class TFrm_YKYJView_ReportFill : public ui::Tfrm_ViewBase {
    Q_OBJECT
  public:
    // The screen of `kind` (null: a screen without a manager that shows nothing). `mainView` is the
    // handle of the main view to refresh (0: none).
    TFrm_YKYJView_ReportFill(const IncomeKind* kind, intptr_t mainView, const std::string& nbFuncCode);
    ~TFrm_YKYJView_ReportFill() override;

    // The deferred load, at once (the timer does it 10 ms after the first show).
    void LoadDataOnTimer();
    void LoadData();
    void ShowGridData(bool reset, bool sort);
    void ShowTSLHZInfo();
    void DoSetNewPageSize();
    void SortByColumn(ui::TVSTColumn& column, bool ascending);

    // The operations of the menus, by their keys.
    void RunCommand(const QString& key);
    void DoAddData();
    void DoAddDataHZ();
    void DoModify();
    void DoEditColumn();
    // The user's own set of shown columns, kept under the list's caption.
    void DoDefCol();
    void DoDelete();
    void DoMonthDelete();
    void DoExport(bool allRows);
    void DoImport();
    bool DoImportFile();
    bool DoImportFromPreMonth(const std::string& month);
    // Zero-income rows for the registered payees without a row this month (wages, cumulative labour).
    bool DoImportZeroIncome();
    int DoSaveSuccData(IItems* correct);
    int ExportFaultyRows(IItems* faulty);
    ui::TfrmYKYJShowExcelContent* ImportView() const { return importView_.data(); }
    // The special-deduction prefill of the normal-wage list.
    void btnZXFJKCYTClick();
    // The platform's insurance records taken as the month's deductions (wage and general labour lists).
    void DoInsuranceDeduction(bool pension);
    // "0100" for the wage list, "0401" for the general labour list, else empty.
    std::string InsuranceItemCode() const;

    IKWO_YKYJ_TaxItemManagerEx* Manager() const { return manager_.get(); }
    bool HasSummary() const { return static_cast<bool>(summary_); }
    bool ReadOnly() const { return readOnly_; }
    ui::TVSTGridViewer* Grid() const { return grid_.get(); }
    IPageInfo* Pages() const { return page_.get(); }
    // The entry of a menu key (compared without regard to case), null when none.
    const ui::TPopRec* PopEntry(const QString& key) const;
    // The payee's job number, name and document number and the family flag, unfolded by `btnFind`.
    const ui::TQueryBar& QueryBar() const { return queryBar_; }

    QLabel* lblBBInfo;
    QLabel* lbl_NY;
    QPushButton* btn_Add;
    ui::TPopControl* pc_Add;
    ui::TPopControl* pc_Import;
    ui::TPopControl* pc_Export;
    ui::TPopControl* pc_Advance;
    QPushButton* btnZXFJKCYT;
    QPushButton* btnFind;
    QPushButton* btnBack;
    QLabel* lblRS;
    QLabel* lblSRZE;
    QLabel* lblLJSRZE;
    QLabel* lblMSSRHJ;
    QWidget* pnlClientPanel;
    QLabel* lblPageRecCount;
    QLabel* lblPageInfo;
    QPushButton* btnPagePre;
    QPushButton* btnPageNext;
    QLineEdit* edtPageNum;
    QTimer* tmrInitSystem;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void BuildToolbar(QWidget* bar);
    void BuildPopMenus();
    void SetEntryEnabled(const QString& key, bool enabled);
    void InitColumns();
    // A copy of the manager's layout entries that are shown or exported (and enabled, when asked).
    Ref<IColumnInfos> LayoutCopy(bool enabledOnly) const;
    void RefreshPageLabels(bool reset);
    void RefreshOperationStates();
    void CheckReadOnly();
    void PageSizeTyped(const QString& text);
    std::vector<IKWO_YKYJ_TaxItem*> SelectedRows() const;
    Amount SummaryFigures(int& payees) const;
    bool MapImportColumns(const std::string& file, std::vector<ImportColumn>& mapping);
    void Changed();
    // Tells the client's other processes that the wage list is shown or hidden.
    void ShowBizHint(bool shown);
    // The editors' Prev/Next over the grid's rows.
    NavigateRow Navigator();
    void LoadDataAfterProcess();

    const IncomeKind* kind_;
    intptr_t mainView_;
    std::string nbFuncCode_;
    std::string sdyf_;
    ui::TQueryBar queryBar_;
    bool readOnly_ = false;
    bool loaded_ = false;
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager_;
    Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> summary_;
    Ref<IPageInfo> page_;
    Ref<IKWO_YKYJ_TaxItems> allRows_;
    Ref<IKWO_YKYJ_TaxItems> pageRows_;
    Ref<IKWO_YKYJ_TaxItems> rejected_;
    std::vector<ImportColumn> importMap_;
    QPointer<ui::TfrmYKYJShowExcelContent> importView_;
    std::unique_ptr<ui::TMutiEventMgnt> hintChannel_;  // the rows the last load found faulty
    std::unique_ptr<ui::TVSTGridViewer> grid_;
    std::string sortField_;
    bool sortAscending_ = true;
};

// The fill list of the parameters "SDXM", "NbFuncCode" and "FYKYJMainForm"; null for a code no kind
// has is not given: the screen then shows nothing.
TFrm_YKYJView_ReportFill* ShowReportFillExt(const std::string& params);

}  // namespace kwo::ykyjscreens
