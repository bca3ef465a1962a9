#pragma once
// The income list of one income kind for the declaration month: the month's totals, a toolbar (back,
// add, import, export, search, more operations), a paged grid of the kind's rows with in-cell editing,
// and the paging bar. One screen for every kind of every declaring module: the kind's adapter
// (ITaxListSource) does the kind's work, the kind's editor comes from a factory. A declared month makes
// the list read-only; the screen then changes a copy of the kind's column layout, never the layout the
// manager shares with every other screen.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "declaring/screens/TaxListSource.h"
#include "ui/views/FrmViewBase.h"
#include "ui/views/FrmYKYJShowExcelContent.h"
#include "ui/views/QueryBar.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/ViewRoutines.h"

namespace kwo::ui {

class TfrmTaxEditBase;
// Makes the kind's editor (a dialog the list runs modally).
using TaxEditorFactory = std::function<std::unique_ptr<TfrmTaxEditBase>(ITaxListSource*, QWidget* parent)>;

class TfrmTaxListBase : public Tfrm_ViewBase {
    Q_OBJECT
  public:
    // `notifyHandle`: the screen that opened the list (0: none). `backCode`: the function of the
    // declaration view the kind belongs to ("09-01-00-00"), which "返回" brings forward (opening it when
    // it is not open) once the list closed; empty: going back only closes the list. Each change of the
    // month's data is told at once to the opener and to the open declaration view of `backCode`.
    TfrmTaxListBase(Ref<ITaxListSource> source, TaxEditorFactory editor, intptr_t notifyHandle,
                    std::string backCode = {});
    ~TfrmTaxListBase() override;

    // "返回": closes the list and shows its declaration view, however the list was opened.
    void btnBackClick();

    // The deferred load, at once (the timer runs it right after the first show).
    void LoadOnTimer();
    void LoadData();
    // The rows of the current page, in the order of the query; `applySort` marks the header of the
    // column the rows are ordered by.
    void ShowVstData(bool firstPage, bool applySort = false);
    void ShowTSLHZInfo();
    void ShowPageInfo(bool reset);
    void UpdateMenuState();

    void btn_AddClick();
    void DoModify();
    void DoDelete();
    void DoMonthDelete();
    void DoBatchModify();
    // The clerk's choice of the shown columns ("自定义显示列"), kept under the kind.
    void DoDefineColumns();
    // A header click: every row of the query in that order, page 1 shown, the order kept for the kind
    // and taken up when the list opens again.
    void VSTSortEvent(TVSTColumn& column, bool ascending);
    void DoExport(bool allRows);
    void DoImport();
    bool DoImportExcel();
    int DoSaveSuccData(IItems* rows);
    // Runs a menu entry by its data name ("M_Del"), as choosing it in its drop-down would (a disabled
    // entry does nothing); false for a name no entry has.
    bool RunMenuItemByName(const QString& name);
    QAction* MenuEntry(const QString& name) const;
    // The entries of the three drop-downs, as they were when the menus last changed.
    const TPopRecList& PopItems() const { return popItems_; }

    ITaxListSource* Source() const { return source_.get(); }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    bool Declared() const { return declared_; }
    IColumnInfos* ShownColumns() const { return columns_.get(); }
    TfrmYKYJShowExcelContent* ImportView() const { return importView_.data(); }
    // The payee's job number, name and document number and the family flag, unfolded by `btn_Find`.
    const TQueryBar& QueryBar() const { return queryBar_; }

    QLabel* lblSDYF;
    QLabel* lblBBInfo;
    QLabel* lbl20;
    QLabel* lblRS;
    QLabel* lblSRZE;
    QLabel* lblYNSE;
    QLabel* lblYINGKJSE;
    QPushButton* btnBack;
    QPushButton* btn_Add;
    TPopControl* pc_Import;
    TPopControl* pc_Export;
    QPushButton* btn_Find;
    TPopControl* pc_Advance;
    // The menus behind the drop-downs: their items are the entries and run the operations.
    QMenu* pm_Import;
    QMenu* pm_Export;
    QMenu* pm_Advance;
    QWidget* pnlClientPanel;
    QPushButton* btnPagePrev;
    QPushButton* btnPageNext;
    QLabel* lblPageInfo;
    QLabel* lblPageRecCount;
    QLineEdit* edtPageNum;
    QTimer* tmrLoad;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void BuildMenus();
    // The drop-downs' entries made anew from the menus, so that they show the items' current state.
    void InitPopItems();
    void MenuItemClick(const QString& name);
    void InitColumns();
    std::vector<IBusinessObject*> SelectedRows() const;
    void PageSizeEntered();
    std::string SettingName() const;
    // The kind's shown or exported columns, copied; `readOnly` clears their editable flags.
    Ref<IColumnInfos> LayoutCopy(bool readOnly) const;
    // The order the clerk last chose for the kind, as the column set keeps it.
    void ReadSavedSort();
    void ShowSortState();
    void Changed();
    // The declaration views (the opener's and the module's open one) hear that the month's data changed.
    void TellChanged();

    Ref<ITaxListSource> source_;
    TaxEditorFactory editor_;
    intptr_t notifyHandle_;
    std::string backCode_;
    TQueryBar queryBar_;
    Ref<IColumnInfos> columns_;  // the screen's own copy of the kind's layout
    std::unique_ptr<TVSTGridViewer> grid_;
    std::vector<ImportColumn> importMap_;
    TPopRecList popItems_;
    QPointer<TfrmYKYJShowExcelContent> importView_;
    bool declared_ = false;
    bool checkPayees_ = false;
    bool loaded_ = false;
    std::string orderProp_;  // the rows' order: a property of the layout; empty for the stored order
    bool orderAscending_ = true;
};

}  // namespace kwo::ui
