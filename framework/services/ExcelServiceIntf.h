#pragma once
// The spreadsheet service: one current workbook, read from .xls or .xlsx and written as .xlsx.
//
// Cells are addressed (column, row), both counted from 0. Texts are UTF-8. No call throws: a failure
// answers false (or nothing) and leaves its reason in IExcelService::GetLastErrorText.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/core/Interface.h"

namespace kwo {

class IExcelSheet;

enum class CellKind { Empty, Text, Number, Date, Boolean, Error };

// What a cell holds, for callers that need more than its text.
struct ExcelCell {
    CellKind kind = CellKind::Empty;
    std::string text;      // as GetCellText gives it
    double number = 0;     // Number and Date (the serial day number), Boolean (0 or 1)
    bool formula = false;  // the value is the cached result of a formula
};

// A block of cells, both corners included.
struct CellRange {
    int firstCol = 0;
    int firstRow = 0;
    int lastCol = 0;
    int lastRow = 0;
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

class IFileCells : public IInterface {
  public:
    KWO_INTERFACE("{1109D1BA-7CB7-436B-9491-DA6F1C60ED24}");

    // Counts cover the cells that hold a value; an empty sheet has 0 rows and 0 columns.
    virtual int GetRowCount() = 0;
    virtual int GetColCount() = 0;
    // True when no cell of the row holds more than blanks.
    virtual bool IsRowEmpty(int row) = 0;

    virtual ExcelCell GetCell(int col, int row) = 0;
    // Numbers in their general form, dates as "yyyy-MM-dd" ("yyyy-MM-dd hh:nn:ss" with a time of day,
    // "hh:nn:ss" for a time), booleans "TRUE"/"FALSE", formulas their cached result.
    virtual std::string GetCellText(int col, int row) = 0;
    // A number cell, or a text that is a plain decimal number; nothing otherwise.
    virtual std::optional<double> GetCellNumber(int col, int row) = 0;
    // A date cell, or a text in one of the date forms of DateTime::Parse; nothing (with an error text)
    // otherwise. An empty cell gives nothing without an error.
    virtual std::optional<DateTime> GetCellDate(int col, int row) = 0;
    // The formula of a formula cell without the leading "=", empty for any other cell.
    virtual std::string GetCellFormula(int col, int row) = 0;

    // An empty text empties the cell; the cell keeps its format.
    virtual bool SetCellText(int col, int row, std::string_view text) = 0;
    virtual bool SetCellValue(int col, int row, double value) = 0;
    virtual bool SetCellInteger(int col, int row, int64_t value) = 0;
    // Written as a number with a date format; dates before 1900-01-01 have no such number and fail.
    virtual bool SetCellDate(int col, int row, DateTime value) = 0;

    // Widens or narrows the column to its longest text.
    virtual void FitColumn(int col) = 0;
    virtual Ref<IExcelSheet> GetSheet() = 0;

    // The names under which callers know the same operations.
    bool SetCellFloat(int col, int row, double value) { return SetCellValue(col, row, value); }
    bool SetCellNumber(int col, int row, double value) { return SetCellValue(col, row, value); }
    // An amount is written as its number, the fixed-point units divided by 10000.
    bool SetCellAmount(int col, int row, Amount value) { return SetCellValue(col, row, value.ToDouble()); }
    // The cell's text read as an amount ("1,234.56" included).
    std::optional<Amount> GetCellAmount(int col, int row) { return Amount::Parse(GetCellText(col, row)); }

  protected:
    ~IFileCells() = default;
};

using IExcelCells = IFileCells;

// A worksheet is its own cells.
class IExcelSheet : public virtual IFileCells {
  public:
    KWO_INTERFACE("{94F7B781-9877-4A7F-B3D8-04D8BDA82E13}");
    using Base = IFileCells;

    virtual std::string GetName() = 0;
    virtual Ref<IFileCells> GetCells() = 0;

    // Inserts `count` empty rows before `row`; the rows below move down with their merged ranges, and
    // the formulas that point at them follow. The new rows take the format of the row above.
    virtual bool InsertRows(int row, int count) = 0;
    // Removes the rows first..last (both included); the rows below move up.
    virtual bool DeleteRows(int firstRow, int lastRow) = 0;
    // Merges the block; merged ranges that overlap it give way to it.
    virtual bool MergeCells(int firstCol, int firstRow, int lastRow, int lastCol) = 0;
    virtual std::vector<CellRange> GetMergedCells() = 0;

  protected:
    ~IExcelSheet() = default;
};

class IExcelSheets : public IInterface {
  public:
    KWO_INTERFACE("{FD700247-35A4-4468-A949-94ADAA71A5B7}");

    virtual int GetCount() = 0;
    // Nothing (with an error text) for an index outside 0..GetCount()-1.
    virtual Ref<IExcelSheet> GetSheet(int index) = 0;
    // The last sheet of a workbook cannot be deleted.
    virtual bool DeleteSheet(int index) = 0;

    int Count() { return GetCount(); }

  protected:
    ~IExcelSheets() = default;
};

class IExcelService : public IInterface {
  public:
    KWO_INTERFACE("{580C2705-B3F5-4ACA-9D8E-9A870658781E}");

    // Both leave an empty workbook of one sheet as the current workbook.
    virtual void Clear() = 0;
    virtual void NewWorkbook() = 0;
    // Reads .xls and .xlsx files (by their content). On failure the current workbook is empty.
    virtual bool LoadFromFile(std::string_view fileName) = 0;
    // Writes the current workbook as .xlsx; the file loaded last is never overwritten.
    virtual bool SaveToFile(std::string_view fileName) = 0;
    // The text of the last failure, empty when none since the last Clear, load or save.
    virtual std::string GetLastErrorText() = 0;

    virtual Ref<IExcelSheets> GetSheets() = 0;
    virtual Ref<IExcelSheet> GetActiveSheet() = 0;
    virtual bool SetActiveSheet(int index) = 0;

  protected:
    ~IExcelService() = default;
};

// A new spreadsheet service with an empty workbook.
Ref<IExcelService> NewExcelService();
// A new spreadsheet service whose workbook has one empty sheet per name, in this order: what a template
// of several sheets is drawn on. Nothing, with the reason in `error`, when the names make no workbook.
Ref<IExcelService> NewExcelService(const std::vector<std::string>& sheetNames, std::string& error);
// The workbook service cannot be had from the service factory.
inline constexpr const char* kExcelServiceUnavailableText = "创建Excel管理组件接口失败！";

}  // namespace kwo
