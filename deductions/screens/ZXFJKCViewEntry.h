#pragma once
// What the six deduction list screens share: a grid column from a column definition, the spreadsheet
// files of an import folder, the download of every payee's deductions, the declaration command of a
// list, writing a date edit into a record, and the showing of a kind manager's error record.

#include <QString>
#include <QStringList>
#include <string>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

// A new column of `grid` from `info`: alignment, sort and show kind by the definition's column type
// (0 and 12 text, sorted as text or, for "GH", through the compare event; 10 amounts through the compare
// event; 1-3 numbers; 6-8 dates; 11 yes/no); never imported.
TVSTColumn* AddColumnFromColumnInfo(TVSTGridViewer& grid, IColumnInfo& info);

// The ".xlsx" and ".xls" files (extension case as written) directly in `folder`, without lock files
// ("~$"), as full paths in the order the file system lists them.
QStringList GetExcelFileList(const QString& folder);

// The download update of every reported payee's deductions (after the certificate check), its result
// shown under "下载结果": 0 when it succeeded, -1 when it failed or did not run.
int ShowXiaZZxfjkc();
// ShowXiaZZxfjkc with the menu item disabled meanwhile. True when the download succeeded.
bool DownloadAllZXFJKC(QWidget* item);

// The deductions of the payees downloaded after the certificate check, the result shown under
// "下载结果". True when the download succeeded.
bool DownloadChosenPayees(INsrItems* payees);

// The "报送" command: the selected rows (or all shown rows) that wait for declaration or failed, asked
// about, checked, the certificate and token checked, and declared. 0 when the declaration reached the
// manager (whatever its outcome), -1 when it was refused, cancelled or failed before.
int DeclareInfo(const std::string& caption, IKWO_ZXFJKC_Manager* manager, TVSTGridViewer& grid);

// Writes a date edit's text into the record's property: mode 0 widens a month ("2019-01") to its first
// day, 1 to its last day, 2 keeps the text; an emptied edit stores the smallest date (0100-01-01). False
// when the control is no date edit, the text is what the property holds already, or the write failed.
bool SetDatePropValue(QWidget* control, IBusinessObject* record, const std::string& prop, int mode);

// The text of a row's collection source: "纳税人" for "0", "扣缴义务人" for "1", else empty.
std::string GetCJLYName(const std::string& cjly);

// True, with the question to ask, when the payee's export file is in `folder` already.
bool CheckZXFJKCExportFileExists(const std::string& folder, INsrItem* payee, std::string& question);

// The manager's error record in the result window or the information box (code 2 names a result file).
void ShowZXFJKCError(const std::string& caption, IErrorInfo* error, const std::string& button);

}  // namespace kwo::ui
