#pragma once
// The workbook as the service holds it: the package it came from, with every worksheet's cells taken
// out of its XML into rows of cells, so that reading is a lookup and writing and moving rows are
// cheap. Everything the service does not understand stays in the package as it was.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/CellRef.h"
#include "outside/spreadsheet/NumberFormat.h"

namespace kwo::xl {

// A failure with the text the user is shown.
class ExcelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class CellType : uint8_t { Empty, Number, Text, Bool, Error };

struct Cell {
    uint32_t col = 0;
    CellType type = CellType::Empty;
    uint32_t style = 0;    // index into the cell formats (cellXfs)
    uint32_t formula = 0;  // 1 + index into Sheet::formulas, 0 for none
    uint32_t text = 0;     // Text, Error: index into Workbook::strings
    double number = 0;     // Number, Bool

    bool HasValue() const { return type != CellType::Empty; }
};

struct Row {
    int index = 0;
    std::string attrs;        // the row element's attributes but r and spans, ready to write (` ht="20"`)
    std::vector<Cell> cells;  // by column
};

// Cells by column; of a cell given twice the later one counts.
void SortCells(std::vector<Cell>& cells);
// Rows by index, a row given twice made one with the cells of both, and the cells of each sorted.
void SortRows(std::vector<Row>& rows);

// A formula whose text is empty is one whose text is not known (read from an .xls file): its cell holds
// the result and is written with the result alone.
struct Formula {
    std::string text;
    std::string arrayRef;  // the range of an array formula, empty for a plain one
};

struct Sheet {
    std::string name;
    std::string part;  // the worksheet's entry in the package
    std::string relId;
    std::string xmlText;  // the text that `xml` was parsed from in place
    pugi::xml_document xml;
    std::string prefix;     // namespace prefix of the worksheet's elements ("x:"), mostly empty
    std::vector<Row> rows;  // by index
    std::vector<Formula> formulas;
    std::vector<CellRange> merges;
    bool deleted = false;

    Row* FindRow(int row);
    const Row* FindRow(int row) const;
    const Cell* Find(int col, int row) const;
    Cell& At(int col, int row);  // made when missing
};

struct ErrorSink {
    std::string text;
};

class Workbook {
  public:
    // Package entries kept as they came (parsed parts are taken out and written anew).
    std::map<std::string, std::string> parts;
    pugi::xml_document contentTypes;
    pugi::xml_document workbookXml;
    pugi::xml_document workbookRels;
    pugi::xml_document styles;
    pugi::xml_document sharedStrings;  // the table's root element alone, with its attributes
    std::string sharedStringItems;     // the original <si> items as they came; new ones follow when saving
    std::string workbookPart;
    std::string workbookRelsPart;
    std::string stylesPart;
    std::string sharedStringsPart;  // empty when the package has none yet

    std::vector<std::shared_ptr<Sheet>> sheets;
    bool date1904 = false;
    bool modified = false;
    std::string sourcePath;  // the file it was loaded from, empty for a new workbook
    // Only the first rows of its worksheets were read (a look at the head): it is never written.
    bool headOnly = false;
    std::shared_ptr<ErrorSink> errors = std::make_shared<ErrorSink>();

    // Texts of the cells: [0, keptStrings) are the <si> items of sharedStrings, in order.
    std::deque<std::string> strings;
    size_t keptStrings = 0;
    uint32_t AddString(std::string_view text);

    // Date kind of each cell format, and the date formats made for cells that had none.
    std::vector<DateKind> xfKinds;
    DateKind StyleKind(uint32_t xf) const { return xf < xfKinds.size() ? xfKinds[xf] : DateKind::None; }
    uint32_t DateStyle(uint32_t xf, DateKind kind);
    // The date kind a number cell is read with.
    DateKind CellDateKind(const Cell& cell) const;

    bool Fail(std::string text);  // records the failure, answers false

    // Cells.
    ExcelCell ReadCell(const Sheet& sheet, int col, int row) const;
    std::string CellText(const Sheet& sheet, int col, int row) const;
    std::optional<DateTime> CellDate(const Sheet& sheet, int col, int row);
    std::string CellFormula(const Sheet& sheet, int col, int row) const;
    bool SetText(Sheet& sheet, int col, int row, std::string_view text);
    bool SetNumber(Sheet& sheet, int col, int row, double value);
    bool SetDate(Sheet& sheet, int col, int row, DateTime value);
    int RowCount(const Sheet& sheet) const;
    int ColCount(const Sheet& sheet) const;
    bool IsRowEmpty(const Sheet& sheet, int row) const;

    // Rows, merges, columns, sheets.
    bool InsertRows(Sheet& sheet, int row, int count);
    bool DeleteRows(Sheet& sheet, int first, int last);
    bool Merge(Sheet& sheet, CellRange range);
    bool FitColumn(Sheet& sheet, int col);
    bool DeleteSheet(int index);

  private:
    bool CheckCell(int col, int row);
    void ShiftRows(Sheet& sheet, const RowShift& shift);
    std::unordered_map<std::string_view, uint32_t> stringIndex_;
    size_t indexedStrings_ = 0;
    std::map<std::pair<uint32_t, DateKind>, uint32_t> dateStyles_;
};

// Local name of an element, without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node);
pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName);
// An attribute by local name ("id" finds "r:id").
pugi::xml_attribute Attr(const pugi::xml_node& node, std::string_view localName);

// The content type of a part in [Content_Types].xml, replacing the override the part had.
void SetOverride(pugi::xml_document& contentTypes, const std::string& partName, const char* contentType);

// A message with %s / %d placeholders filled in order.
std::string Msg(std::string_view pattern, std::initializer_list<std::string> args);

}  // namespace kwo::xl
