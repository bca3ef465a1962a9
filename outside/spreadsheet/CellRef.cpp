/*
 * Converts between zero-based column and row numbers and A1-style names, and moves names when rows
 * are inserted or deleted. ShiftRangeList ties the parts together: it splits a list, reads each
 * range with ParseRange, moves its rows with RowShift::Span and writes it back with RangeName.
 * Names count rows from 1, and CellName and ParseCellName make up the difference.
 */
#include "outside/spreadsheet/CellRef.h"

#include <algorithm>

namespace kwo::xl {

void AppendColumnName(std::string& out, int col) {
    char buf[4];
    int n = 0;
    // Letters are base-26 digits without a zero, hence the c - 1; they come out last first. Column
    // 701 starts as c = 702, which gives Z, then c = 26 gives Z again: ZZ.
    for (int c = col + 1; c > 0 && n < 4; c = (c - 1) / 26) {
        buf[n++] = static_cast<char>('A' + (c - 1) % 26);
    }
    while (n > 0) {
        out.push_back(buf[--n]);
    }
}

std::string ColumnName(int col) {
    std::string s;
    AppendColumnName(s, col);
    return s;
}

std::string CellName(int col, int row) {
    std::string s = ColumnName(col);
    s += std::to_string(row + 1);
    return s;
}

std::string UnreadableCellMessage(int col, int row) {
    return "第" + std::to_string(row + 1) + "行第" + std::to_string(col + 1) + "列（单元格" +
           CellName(col, row) + "）含有无法识别的字符或控制字符，请修改后重新导入。";
}

std::string RangeName(const CellRange& r) {
    std::string s = CellName(r.firstCol, r.firstRow);
    if (r.firstCol != r.lastCol || r.firstRow != r.lastRow) {
        s += ':';
        s += CellName(r.lastCol, r.lastRow);
    }
    return s;
}

bool ParseCellName(std::string_view t, int& col, int& row) {
    size_t i = 0;
    if (i < t.size() && t[i] == '$')
        ++i;
    int c = 0;
    size_t letters = 0;
    // Reads up to four letters so that a fourth is seen and refused.
    for (; i < t.size() && letters < 4; ++i, ++letters) {
        char ch = t[i];
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z')
            break;
        c = c * 26 + (ch - 'A' + 1);
    }
    if (letters == 0 || letters > 3)
        return false;
    if (i < t.size() && t[i] == '$')
        ++i;
    int r = 0;
    size_t digits = 0;
    for (; i < t.size(); ++i, ++digits) {
        // Stops at a ninth digit, which keeps r within an int.
        if (t[i] < '0' || t[i] > '9' || digits > 7)
            return false;
        r = r * 10 + (t[i] - '0');
    }
    if (digits == 0 || r < 1 || r > kMaxRows || c > kMaxCols)
        return false;
    col = c - 1;
    row = r - 1;
    return true;
}

std::optional<CellRange> ParseRange(std::string_view text) {
    CellRange r;
    auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!ParseCellName(text, r.firstCol, r.firstRow))
            return std::nullopt;
        r.lastCol = r.firstCol;
        r.lastRow = r.firstRow;
        return r;
    }
    if (!ParseCellName(text.substr(0, colon), r.firstCol, r.firstRow) ||
        !ParseCellName(text.substr(colon + 1), r.lastCol, r.lastRow))
        return std::nullopt;
    // Corners may come in any order: B5:A2 becomes A2:B5.
    if (r.firstCol > r.lastCol)
        std::swap(r.firstCol, r.lastCol);
    if (r.firstRow > r.lastRow)
        std::swap(r.firstRow, r.lastRow);
    return r;
}

std::optional<int> RowShift::Row(int row) const {
    if (row < at)
        return row;
    // Rows pushed past the sheet's end stay on its last row.
    if (kind == Kind::Insert)
        return std::min(row + count, kMaxRows - 1);
    if (row < at + count)
        return std::nullopt;
    return row - count;
}

std::optional<std::pair<int, int>> RowShift::Span(int first, int last) const {
    if (kind == Kind::Insert) {
        return std::pair{*Row(first), *Row(last)};
    }
    auto f = Row(first);
    auto l = Row(last);
    // A removed first row gives way to the row that moves up to `at`, a removed last row to the
    // one before `at`. Deleting rows 4 to 6 turns 5..10 into 4..7; when the whole span is gone,
    // last falls below first.
    int nf = f ? *f : at;
    int nl = l ? *l : at - 1;
    if (nl < nf)
        return std::nullopt;
    return std::pair{nf, nl};
}

std::string ShiftRangeList(std::string_view list, const RowShift& shift) {
    std::string out;
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find(' ', pos);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view item = list.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty())
            continue;
        auto range = ParseRange(item);
        std::string moved(item);
        // Text that is not a range is kept as written; a range comes back without its $ signs.
        if (range) {
            auto span = shift.Span(range->firstRow, range->lastRow);
            if (!span)
                continue;
            range->firstRow = span->first;
            range->lastRow = span->second;
            moved = RangeName(*range);
        }
        if (!out.empty())
            out += ' ';
        out += moved;
    }
    return out;
}

}  // namespace kwo::xl
