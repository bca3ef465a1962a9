#pragma once
// The declared-report query screen ("11-01-00-00"): the reports the agent declared over a range of
// periods as a tree of periods and their reports, exported to the template workbook; and the detail
// view of one report's per-payee lines, with its multi-level header and footer sums.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "ui/views/ColumnSetManager.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/QueryBar.h"
#include "ui/views/VSTGridView.h"
#include "views/reportlookup/ReportDataInfo.h"

namespace kwo::reportlookup {

class TFrm_QueryReportMXInfo;

// The tips both query screens show above their filters.
QWidget* NewQueryTips(QWidget* parent, bool allThree);
// Begins a query screen's layout: its window title, the white page, the margins and the tips at the
// top (NewQueryTips); the layout the screen goes on with.
QVBoxLayout* StartQueryScreen(QWidget* screen, const QString& title, bool allThreeTips = true);
// The two month boxes of a period range, cbxQSSBYF and cbxZZSBYF, at least `width` wide.
void NewMonthBoxes(QWidget* parent, int width, ui::TKWOComboBox*& start, ui::TKWOComboBox*& end);
// A named push button of the screens.
QPushButton* QueryButton(QWidget* parent, const char* name, const QString& caption);
// The certificate check and the bureau token a query needs; false when the clerk has been told why not.
bool QueryAllowed();
// The name a clerk chose for an export, with the workbook extension the client writes (".xlsx", kept
// in any case).
std::string WithWorkbookExtension(std::string name);
// The range of the two month boxes, their hints cleared first: false with the reason hinted at the box
// (or boxes) it concerns.
bool SpanAccepted(ui::TKWOComboBox* start, ui::TKWOComboBox* end);
// The workbook an export writes: `file` comes in as the name offered in the save dialog titled `title`
// and leaves as the chosen path with its extension; false when the clerk cancelled, the path is refused
// or the file is in use (the clerk told).
bool ChooseExportFile(std::string& file, const std::string& title);
// The grid's header painted in levels, the last level aligned as its column.
void InstallLevelHeader(ui::TVSTGridViewer* grid);

class TFrm_QueryReport : public ui::Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    explicit TFrm_QueryReport(QWidget* parent = nullptr);
    ~TFrm_QueryReport() override;

    ui::TVSTGridViewer* Grid() const { return grid_; }
    const TReportDataProvider& Provider() const { return provider_; }
    // Writes the rows into the template under `fileName`: 0, or -1 with the reason in `error`.
    int ExportObjects(const std::string& fileName, std::string& error);
    // The detail view of a row (a report row, or a period row with its own kind).
    TFrm_QueryReportMXInfo* OpenDetail(const TDeclareReportInfo& row);

    ui::TKWOComboBox* cbxQSSBYF = nullptr;
    ui::TKWOComboBox* cbxZZSBYF = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnExport = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillMonths();
    void Search();
    void Reset();
    void Export();
    void Fill();
    // Registers the columns under the user's column setting; each column's Data is its entry there.
    void RegisterColumnSetting();

    TReportDataProvider provider_;
    Ref<ui::IColumnSetItems> columnSet_;
    ui::TVSTGridViewer* grid_ = nullptr;
    QWidget* pnlDlgClient_ = nullptr;
    QStringList values_;
};

class TFrm_QueryReportMXInfo : public ui::Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    TFrm_QueryReportMXInfo(const std::string& kind, const std::string& period, const std::string& serial,
                           QWidget* parent);

    ui::TVSTGridViewer* Grid() const { return grid_; }
    const TDataProvider& Provider() const { return *provider_; }
    // The lines of one answer of the bureau shown, as a search shows them once it has the answer: the
    // provider's result (0, or -1 with no lines).
    int ShowAnswer(const std::string& reply);
    // The income item, the payee's name and document number, "查询", "重置" and "返回".
    const ui::TQueryBar& QueryBar() const { return queryBar_; }

    QLabel* lblTitle = nullptr;
    ui::TKWOComboBox* cbxSDXM = nullptr;
    QPushButton* btnReturn = nullptr;
    QPushButton* btnVisible = nullptr;
    QPushButton* btnExport = nullptr;

  private:
    void InitColumns();
    void Reset();
    void Search();
    void ShowRows();

    std::string kind_, period_, serial_;
    std::unique_ptr<TDataProvider> provider_;
    ui::TVSTGridViewer* grid_ = nullptr;
    ui::TQueryBar queryBar_;
    QStringList itemCodes_;
};
// The required period's caption of the report queries.
inline constexpr const char* kRequiredTaxPeriodCaption = "<span style='color:red'>*</span>税款所属期：";

}  // namespace kwo::reportlookup
