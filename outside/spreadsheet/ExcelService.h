#pragma once
// The spreadsheet service and its sheet objects over a Workbook.

#include <memory>
#include <string>

#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/Workbook.h"

namespace kwo {

class TExcelService : public Implements<TExcelService, IExcelService> {
  public:
    TExcelService();

    void Clear() override;
    void NewWorkbook() override;
    bool LoadFromFile(std::string_view fileName) override;
    // The rows before `rows` of each worksheet (framework/services/WorkbookHead.h).
    bool LoadHeadFromFile(std::string_view fileName, int rows);
    bool SaveToFile(std::string_view fileName) override;
    std::string GetLastErrorText() override;
    Ref<IExcelSheets> GetSheets() override;
    Ref<IExcelSheet> GetActiveSheet() override;
    bool SetActiveSheet(int index) override;

    // An empty workbook of one sheet per name becomes the current workbook; false with the reason.
    bool NewWorkbook(const std::vector<std::string>& sheetNames);

  private:
    // Every row of each worksheet when `rowLimit` is negative.
    bool Load(std::string_view fileName, int rowLimit);
    void UseBlank();
    std::shared_ptr<xl::ErrorSink> errors_ = std::make_shared<xl::ErrorSink>();
    std::shared_ptr<xl::Workbook> book_;
    int active_ = 0;
    // The text of a load that failed: saving the empty workbook in its place would pass off a file
    // without the template as the export. Cleared by Clear, NewWorkbook and a successful load.
    std::string failedLoad_;
};

// A worksheet of a workbook; it keeps the workbook alive, also after the service has dropped it.
class TExcelSheet : public Implements<TExcelSheet, IExcelSheet> {
  public:
    TExcelSheet(std::shared_ptr<xl::Workbook> book, std::shared_ptr<xl::Sheet> sheet)
        : book_(std::move(book)), sheet_(std::move(sheet)) {}

    int GetRowCount() override;
    int GetColCount() override;
    bool IsRowEmpty(int row) override;
    ExcelCell GetCell(int col, int row) override;
    std::string GetCellText(int col, int row) override;
    std::optional<double> GetCellNumber(int col, int row) override;
    std::optional<DateTime> GetCellDate(int col, int row) override;
    std::string GetCellFormula(int col, int row) override;
    bool SetCellText(int col, int row, std::string_view text) override;
    bool SetCellValue(int col, int row, double value) override;
    bool SetCellInteger(int col, int row, int64_t value) override;
    bool SetCellDate(int col, int row, DateTime value) override;
    void FitColumn(int col) override;
    Ref<IExcelSheet> GetSheet() override { return Ref<IExcelSheet>(this); }

    std::string GetName() override { return sheet_->name; }
    Ref<IFileCells> GetCells() override { return Ref<IFileCells>(static_cast<IFileCells*>(this)); }
    bool InsertRows(int row, int count) override;
    bool DeleteRows(int firstRow, int lastRow) override;
    bool MergeCells(int firstCol, int firstRow, int lastRow, int lastCol) override;
    std::vector<CellRange> GetMergedCells() override { return sheet_->merges; }

  private:
    template <class R, class F>
    R Guard(R fallback, F&& f);
    std::shared_ptr<xl::Workbook> book_;
    std::shared_ptr<xl::Sheet> sheet_;
};

class TExcelSheets : public Implements<TExcelSheets, IExcelSheets> {
  public:
    explicit TExcelSheets(std::shared_ptr<xl::Workbook> book) : book_(std::move(book)) {}

    int GetCount() override { return static_cast<int>(book_->sheets.size()); }
    Ref<IExcelSheet> GetSheet(int index) override;
    bool DeleteSheet(int index) override;

  private:
    std::shared_ptr<xl::Workbook> book_;
};

}  // namespace kwo
