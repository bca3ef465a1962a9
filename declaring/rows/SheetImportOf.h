#pragma once
// The import of a spreadsheet into rows of any module (the withholding and the non-resident rows share
// it): the header row, then every sheet row after it as a row of the kind, bound to its payee and
// checked. Each sheet row is accounted for: a good row, an error row with its reasons, or an empty row
// skipped. Nothing is written to the database. What it asks of the manager whose rows it reads is the
// host below; SheetImportImpl.h holds the body for the units that instantiate it.

#include <string>
#include <unordered_map>
#include <vector>

#include "declaring/rows/ManagerResults.h"
#include "declaring/rows/RowTags.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

template <class Row>
class SheetImportHost {
  public:
    virtual ~SheetImportHost() = default;
    virtual IErrorInfo* ImportError() = 0;
    virtual IColumnInfos* ImportLayout() = 0;
    // The income item of a sheet row from its item cell (blank when the sheet has no item column); empty
    // with `error` set when the row cannot have one.
    virtual std::string ImportItemCode(const std::string& cell, std::string& error) = 0;
    // A new row of the item; 0, or -1 with the reason in the error info.
    virtual int ImportNewRow(Ref<Row>& row, const std::string& sdxm) = 0;
    virtual std::string ImportOwnItem() = 0;
    // Binds the row to the payee of "<document type>_<number>" and completes it; 0 or -1 (the reason
    // in the row's errors).
    virtual int ImportBind(Row* row, const std::string& key, int rowNumber) = 0;
    virtual int ImportColumnOfCaption(const std::string& caption) = 0;
    // Writes a cell's text into the row; throws std::runtime_error with the refusal.
    virtual void ImportSetCell(Row* row, int column, const std::string& text) = 0;
    // Whether the cell (empty when the sheet lacks the column: `mapped` false) is read into the row.
    virtual bool ImportTakesCell(Row*, const std::string&, const std::string& cell, bool mapped) {
        return mapped && !cell.empty();
    }
    // The decimals an amount column keeps (asked once per column before the rows).
    virtual int ImportDigits(const std::string&) { return 2; }
    // The row's tax, computed before its checks.
    virtual void ImportCalc(Row* row) = 0;
    virtual bool ImportUniqueByPayee() = 0;
    // The row's checks: its own, and what the kind's manager adds (the caps that rest on stored data).
    virtual int ImportVerify(Row* row, const std::string& rowId) { return row->Verify(rowId); }
};

template <class Row, class Rows>
class SheetImportOf {
  public:
    SheetImportOf(SheetImportHost<Row>& host, IProgressView* view) : m_(host), view_(view) {}

    // 0 when the file was read (also when rows were refused); -1 with the reason in the manager's error
    // info when the file, its columns or its header cannot be used. A row that cannot be made is an
    // error row too; the rest of the sheet is read.
    int Run(const std::string& fileName, Rows* good, const std::vector<ImportColumn>& mapping, bool reread,
            Rows* errors);
    ImportCounts Counts() const { return counts_; }

  private:
    struct KeyColumn {
        int entry = -1;  // index in the mapping
        int sheetColumn = -1;
        std::string header;
    };
    bool FindKeyColumns(const std::vector<ImportColumn>& mapping);
    bool IsHeaderRow(int row);
    std::string Cell(int col, int row);
    // One sheet row as a row of the kind; false when it is an error row.
    bool ReadRow(int sheetRow, Row* row, const std::vector<ImportColumn>& mapping);

    SheetImportHost<Row>& m_;
    IProgressView* view_;
    Ref<IExcelService> excel_;
    Ref<IExcelSheet> sheet_;
    KeyColumn kind_, number_, item_;
    // The layout's column of each mapping entry (-1: none), its property path, its type and the
    // decimals an amount of it keeps, found once: every row asks for them all.
    struct LayoutColumn {
        int index = -1;
        std::string path;
        int type = 0;
        int digits = 2;
    };
    std::vector<LayoutColumn> layoutColumns_;
    std::vector<std::string> cells_;  // the texts of the row being read, per mapping entry
    Ref<IBaseFuncs> funcs_;           // asked once: every amount cell of every row is formatted by it
    RowTags newRow_{{{"EDITSTATE", "3"}, {"SAVETYPE", "INSERT"}}};
    ImportCounts counts_;
    std::unordered_map<std::string, int> keys_;  // row key of a good row -> its sheet row number
};

// Adds an error entry unless the row's error list (JSON) has one of the property already.
template <class Row>
void AddRowError(Row* row, const std::string& prop, const std::string& message, int rowNumber);

}  // namespace kwo
