#pragma once
// What the payment screens share: the module's cached payment service, the service's report shown as
// the screens show reports, and the texts of months, amounts and dates in their cells.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

// The payment service, found in the service factory or created and registered; null (logged under
// "[TaxPayR7Manager]" with "创建薪酬通知管理接口失败！") when neither works.
ITaxPayR7Manager* GetTaxPayR7Manager();
// The user-interface service's progress view.
Ref<IProgressView> ScreenProgress();
// A result file (code 2) in the text window, then deleted; any other non-empty message in a box.
void ShowResultInfo(const std::string& caption, IErrorInfo* error, const std::string& button);
void ShowInfo(const std::string& message);
bool AskConfirm(const std::string& question);

// "yyyy年MM月" of "yyyyMM".
QString MonthText(const std::string& sdyf);
// An amount as every screen writes one (the kit's rule: thousands grouped, two decimals), in the rows, in
// the sums under them and in the totals beside them alike.
QString MoneyText(Amount value);
QString DayText(DateTime value);
QString Utf8(const std::string& text);

// The text a payment grid shows for a record property: an amount as MoneyText, a day or time as
// DayText, anything else as its text; empty for a property the record does not publish.
QString FieldText(IBusinessObject* row, std::string_view prop);
// The same for a batch, with SDYF as its month, BBLB as its report name and JKZT as its state's text; and
// for a levy detail, with ZSPM as the item's name and SL with "%".
QString BatchText(ITaxPayR7PCItem* b, std::string_view prop);
QString DetailText(ITaxPayR7ZSPMItem* d, std::string_view prop);

// A grid column of the payment screens; a count footer shows "记录数：0", a sum footer two decimals on
// the right. Columns are not sortable.
struct SettleColumn {
    const char* caption;
    const char* prop;
    int width;
    int align = 0;
    TSummaryKind summary = TSummaryKind::None;
};
void AddColumns(TVSTGridViewer* grid, std::initializer_list<SettleColumn> columns);
// The footers count the records of the list and add up the record property the column names: the
// records, not the grid's rows (a batch's detail rows count for nothing).
void CountAndSum(TVSTGridViewer* grid, std::function<Ref<IItems>()> list);
// The grid shows the list's records.
void ShowList(TVSTGridViewer* grid, IItems* list);
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption);
// A grid in `panel` with its tick column and no select-all box: the grid in which a clerk ticks records.
TVSTGridViewer* NewTickGrid(QWidget* panel);
// The single-shot timer that runs a screen's load once it shows (not started).
QTimer* NewLoadTimer(QObject* parent, int milliseconds = 10);
// The list exported as `kind` into the file the clerk chooses, and the service's report shown.
void ExportList(ITaxPayR7Manager* pay, const char* kind, IItems* list, const std::string& caption);

// The export file chosen in the save dialog with ".xlsx" (the workbooks written) appended when its
// extension is another; empty when the dialog was cancelled, the file is in use (said) or the name is
// refused.
std::string AskExportFile(const std::string& caption, const std::string& proposed);

}  // namespace kwo::ui
