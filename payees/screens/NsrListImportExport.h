#pragma once
// "导入" and "导出" of the payee list: a workbook read through the column mapping into the import
// result screen (save, re-check, export of the faulty rows), the template download, and the export of
// the selected or of all listed payees with the columns the grid shows. The payee manager reads, checks
// and writes the files; these handlers lead the user through it.

#include <string>

namespace kwo::payeescreens {

class TfrmNsrMgrView;
struct TNsrListActions;

// Sets the list's import and export actions.
void InstallImportExport(TNsrListActions& actions);

void DoImportExcel(TfrmNsrMgrView& view);
void DownloadImportTemplate(TfrmNsrMgrView& view);
void DoExport(TfrmNsrMgrView& view, bool all);

// The chosen name, trimmed, with the extension appended unless it already ends so (in any case):
// "x.XLSX" stays, "x.csv" becomes "x.csv.xlsx".
std::string WithExtension(const std::string& fileName, const std::string& extension);

}  // namespace kwo::payeescreens
