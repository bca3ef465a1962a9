#pragma once
// A1-style cell names and the row moves that inserting and deleting rows make of them.

#include <optional>
#include <string>
#include <string_view>

#include "framework/services/ExcelServiceIntf.h"

namespace kwo::xl {

inline constexpr int kMaxRows = 1'048'576;
inline constexpr int kMaxCols = 16'384;

inline bool ValidCell(int col, int row) {
    return col >= 0 && col < kMaxCols && row >= 0 && row < kMaxRows;
}

void AppendColumnName(std::string& out, int col);  // 0 -> "A", 26 -> "AA"
std::string ColumnName(int col);
std::string CellName(int col, int row);         // (0, 0) -> "A1"
std::string RangeName(const CellRange& range);  // "A1:B2", or "A1" for a single cell
// The import's refusal of a cell whose text cannot go on to the bureau, naming the cell.
std::string UnreadableCellMessage(int col, int row);

// "B3", "$B$3"; the whole text must be the name.
bool ParseCellName(std::string_view text, int& col, int& row);
// "A1:B2" or "A1".
std::optional<CellRange> ParseRange(std::string_view text);

// Rows inserted before `at`, or rows at..at+count-1 removed.
struct RowShift {
    enum class Kind { Insert, Delete } kind = Kind::Insert;
    int at = 0;
    int count = 0;

    static RowShift Insert(int at, int count) { return {Kind::Insert, at, count}; }
    static RowShift Delete(int first, int last) { return {Kind::Delete, first, last - first + 1}; }

    // Where a row goes; nothing when it is removed.
    std::optional<int> Row(int row) const;
    // Where a span of rows goes: it grows when rows are inserted inside it and shrinks when some of its
    // rows are removed; nothing when all of them are.
    std::optional<std::pair<int, int>> Span(int first, int last) const;
};

// A space-separated list of ranges ("A1:B2 D4") after the shift; removed ranges are left out.
std::string ShiftRangeList(std::string_view list, const RowShift& shift);

}  // namespace kwo::xl
