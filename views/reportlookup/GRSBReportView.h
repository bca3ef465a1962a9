#pragma once
// The query of one payee's declarations ("11-02-00-00"): a payee of the agent and a range of periods;
// what the bureau holds for them on five tabs, one grid per kind of form with its totals, and the export
// into the five-sheet workbook.

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <array>

#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/SearchBar.h"
#include "ui/views/VSTGridView.h"
#include "views/reportlookup/GRSBReportDataInfo.h"

class QLineEdit;

namespace kwo::reportlookup {

class TTFrm_QueryGRSBReport : public ui::Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    explicit TTFrm_QueryGRSBReport(QWidget* parent = nullptr);
    ~TTFrm_QueryGRSBReport() override;

    const TGRSBDataProvider& Provider() const { return provider_; }
    ui::TVSTGridViewer* Grid(int kind) const { return grids_.at(static_cast<size_t>(kind)); }
    int CurrentKind() const { return kind_; }
    INsrItem* ChosenPayee() const { return chosen_.get(); }
    // The entry of a search box chosen (what a click in its list does).
    void ChoosePayee(INsrItem* payee);
    void SwitchTab(int kind);
    // Set when a query started by "查询" has finished.
    bool Queried() const { return queried_; }

    ui::TKWOComboBox* cbxQSSBYF = nullptr;
    ui::TKWOComboBox* cbxZZSBYF = nullptr;
    ui::TIntelligentSearch* edtXM = nullptr;
    ui::TIntelligentSearch* edtZZHM = nullptr;
    QLineEdit* edtGJDQ = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnExport = nullptr;
    std::array<QPushButton*, kGRSBKinds> tabs{};
    QTimer* tmrInit = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildGrids();
    void InitColumns(ui::TVSTGridViewer* grid, IColumnInfos* layout);
    void InitQueryConditions();
    void Search();
    void DoQuery();
    void RefreshGrids();
    void Clear();
    void Export();

    TGRSBDataProvider provider_;
    std::array<ui::TVSTGridViewer*, kGRSBKinds> grids_{};
    QStackedWidget* pages_ = nullptr;
    ui::TSearchBar* pnlSearchPanel_ = nullptr;
    Ref<INsrItem> chosen_;
    int kind_ = 0;
    bool built_ = false;
    bool queried_ = false;
};

}  // namespace kwo::reportlookup
