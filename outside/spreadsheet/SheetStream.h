#pragma once
// Worksheets and the shared-string table read as a stream of XML events, so that the memory a workbook
// takes follows the cells it keeps and not the size of its XML: a worksheet keeps its rows of cells and
// a small document of its other elements, whose <sheetData> is left empty for the writer; the table
// keeps its texts and the original items as text.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

// The messages of a workbook whose XML is damaged, and of one with more cells than may be read.
ExcelError CorruptWorkbook(const std::string& name);
ExcelError TooLargeWorkbook(const std::string& name);

// Cells of a worksheet refer to texts by number. A worksheet is streamed while the shared strings are
// still being read, so the texts it holds itself (inline strings, formula results, errors) are kept in
// `SheetTexts` until `AdoptSheetTexts` hands them to the workbook.
class SheetTexts {
  public:
    uint32_t Add(std::string_view text);  // a number that `AdoptSheetTexts` turns into the workbook's
    const std::vector<std::string>& Texts() const { return texts_; }

  private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t> index_;
};

// Fills `sheet.rows`, `sheet.formulas`, `sheet.merges`, `sheet.prefix` and `sheet.xml` from the
// worksheet's text. Shared-string numbers are taken as they stand; `AdoptSheetTexts` checks them once the
// table is read. Every cell element counts against `cellBudget`: beyond it the workbook is too large.
// With a `rowLimit` of 0 or more the text is read up to its first row at or after the limit (the rows
// before it in order) and only the rows are kept: no merges and no document for writing. Throws
// ExcelError naming `name` when the text is not a worksheet or is too large.
void StreamWorksheet(Workbook& book, Sheet& sheet, std::string text, SheetTexts& own, const std::string& name,
                     size_t& cellBudget, int rowLimit = -1);

// Numbers the sheet's own texts as workbook strings and empties cells whose shared-string number lies
// beyond the table (such a cell has no text, as a reader of the format shows it).
void AdoptSheetTexts(Workbook& book, Sheet& sheet, SheetTexts& own);

// Fills `book.strings`, `book.keptStrings`, `book.sharedStrings` (its root element alone) and
// `book.sharedStringItems`. Throws ExcelError when the table is damaged or holds too many texts. With a
// `count`, only the table's first `count` texts are read and its items are not kept (a look at the
// head, which is not written).
void StreamSharedStrings(Workbook& book, std::string text, const std::string& name,
                         std::optional<size_t> count = std::nullopt);

// How many of the shared strings the sheet's cells refer to: one past the highest number.
size_t SharedStringsUsed(const Sheet& sheet);

}  // namespace kwo::xl
