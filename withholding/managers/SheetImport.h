#pragma once
// The import of a kind's spreadsheet: the header row, then every sheet row after it as a row of the
// kind, bound to its payee and checked. Each sheet row is accounted for: a good row, an error row with
// its reasons, or an empty row skipped. Nothing is written to the database.

#include <string>
#include <unordered_map>
#include <vector>

#include "outside/spreadsheet/ExcelServiceIntf.h"
#include "withholding/managers/ItemManagerOps.h"

namespace kwo {

class SheetImport {
  public:
    SheetImport(TItemManagerOps& manager, IProgressView* view) : m_(manager), view_(view) {}

    // 0 when the file was read (also when rows were refused); -1 with the reason in the manager's error
    // info when the file, its columns or its header cannot be used.
    int Run(const std::string& fileName, IKWO_YKYJ_TaxItems* good, const std::vector<ImportColumn>& mapping,
            bool reread, IKWO_YKYJ_TaxItems* errors);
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
    // The income item of a sheet row; empty with `error` set when the row cannot have one.
    std::string ItemCode(int row, std::string& error, bool& fatal);
    // One sheet row as a row of the kind; false when it is an error row.
    bool ReadRow(int sheetRow, IKWO_YKYJ_TaxItem* row, const std::vector<ImportColumn>& mapping);

    TItemManagerOps& m_;
    IProgressView* view_;
    Ref<IExcelService> excel_;
    Ref<IExcelSheet> sheet_;
    KeyColumn kind_, number_, item_;
    ImportCounts counts_;
    std::unordered_map<std::string, int> keys_;  // row key of a good row -> its sheet row number
};

// The layout's import columns matched by caption to the header row of the file's first sheet (the first
// row that holds the captions of the document kind and the number); -1 for a column the header lacks.
int MapSheetColumns(TItemManagerOps& manager, const std::string& fileName,
                    std::vector<ImportColumn>& mapping);

// Adds an error entry unless the row has one of the property already.
void AddRowError(IKWO_YKYJ_TaxItem* row, const std::string& prop, const std::string& message, int rowNumber);

}  // namespace kwo
