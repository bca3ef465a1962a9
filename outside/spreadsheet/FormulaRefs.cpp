/*
 * Rewrites the cell references in a formula text and copies the rest of it as it stands. Rewrite
 * is the scanner: it steps over text literals, bracketed parts and error literals, parses names
 * that could be references with ParsePart, and hands each reference as a Ref to an editor
 * callback. ShiftFormulaRows and OffsetFormula supply that callback; they alter the Ref, and the
 * Edit they return tells Rewrite whether to copy the old text, print the Ref anew or write #REF!.
 * Rows and columns are zero-based in memory, while the text has letters and one-based rows.
 */
#include "outside/spreadsheet/FormulaRefs.h"

#include <functional>
#include <optional>

#include "framework/core/TextCodec.h"

namespace kwo::xl {
namespace {

// One corner of a reference: "$B7" gives col 1, row 6 and colAbs. ParsePart never returns a Part
// in which both col and row are missing.
struct Part {
    int col = -1;  // -1: not given (a whole-row reference)
    int row = -1;  // -1: not given (a whole-column reference)
    bool colAbs = false;
    bool rowAbs = false;
};

struct Ref {
    std::string_view sheet;  // as written, quotes included; empty when none
    bool external = false;
    Part a, b;
    bool range = false;
};

// An editor's verdict. Changes made to the Ref reach the output only with Changed; Keep copies the
// source text, so its spelling survives.
enum class Edit { Keep, Changed, Invalid };
using RefEditor = std::function<Edit(Ref&)>;

// '$' counts so that "$A$1" is scanned in one piece, and bytes from 0x80 up so that UTF-8 names
// stay whole. ':', '!' and '(' must stay out, because Rewrite looks for them right behind a name.
bool IsNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '\\' || c == '$' || u >= 0x80;
}

// "A1", "$A$1" (cell), "5", "$5" (row), "A", "$A" (column).
std::optional<Part> ParsePart(std::string_view t) {
    Part p;
    size_t i = 0;
    if (i < t.size() && t[i] == '$') {
        p.colAbs = true;
        ++i;
    }
    int col = 0;
    size_t letters = 0;
    while (i < t.size() && ((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z'))) {
        // Clearing bit 0x20 turns an ASCII letter to upper case. Letters are base-26 digits from 1
        // to 26: "AB" is 1 * 26 + 2 = 28, stored as column 27.
        char ch = static_cast<char>(t[i] & ~0x20);
        col = col * 26 + (ch - 'A' + 1);
        ++i;
        // The caps of three letters here and seven digits below keep the int sums from
        // overflowing, and turn away words such as "Total" early.
        if (++letters > 3)
            return std::nullopt;
    }
    if (letters > 0)
        p.col = col - 1;
    if (letters == 0) {  // a row part: "$5" means an absolute row
        p.rowAbs = p.colAbs;
        p.colAbs = false;
    } else if (i < t.size() && t[i] == '$') {
        p.rowAbs = true;
        ++i;
    }
    int row = 0;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        row = row * 10 + (t[i] - '0');
        ++i;
        if (++digits > 7)
            return std::nullopt;
    }
    if (i != t.size() || (letters == 0 && digits == 0))
        return std::nullopt;
    if (digits > 0) {
        if (row < 1 || row > kMaxRows)
            return std::nullopt;
        p.row = row - 1;
    } else if (p.rowAbs) {
        // A '$' with no row number behind it, as in "A$", is no reference.
        return std::nullopt;
    }
    if (p.col >= kMaxCols)
        return std::nullopt;
    return p;
}

void AppendPart(std::string& out, const Part& p) {
    if (p.col >= 0) {
        if (p.colAbs)
            out += '$';
        AppendColumnName(out, p.col);
    }
    if (p.row >= 0) {
        if (p.rowAbs)
            out += '$';
        out += std::to_string(p.row + 1);
    }
}

size_t ScanName(std::string_view f, size_t i) {
    while (i < f.size() && IsNameChar(f[i]))
        ++i;
    return i;
}

// Copies `f` to the result, letting `edit` rewrite every reference.
std::string Rewrite(std::string_view f, const RefEditor& edit) {
    std::string out;
    out.reserve(f.size() + 8);
    size_t i = 0;
    bool external = false;
    while (i < f.size()) {
        char c = f[i];
        if (c == '"') {  // a text literal, "" inside
            size_t j = i + 1;
            while (j < f.size()) {
                if (f[j] == '"') {
                    if (j + 1 < f.size() && f[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed literal runs to the end of the formula; the min keeps j from passing it.
            j = std::min(j + 1, f.size());
            out.append(f.substr(i, j - i));
            i = j;
            continue;
        }
        if (c == '[') {  // a workbook number ([1]Sheet!A1) or a structured reference
            int depth = 0;
            size_t j = i;
            bool digits = true;
            for (; j < f.size(); ++j) {
                if (f[j] == '[')
                    ++depth;
                else if (f[j] == ']' && --depth == 0)
                    break;
                else if (f[j] < '0' || f[j] > '9')
                    digits = false;
            }
            j = std::min(j + 1, f.size());
            out.append(f.substr(i, j - i));
            // "[1]" leaves `digits` set, a column name such as "[Price]" clears it. The flag is
            // dropped once the following name or reference is written, so in "[1]S!A1+B2" only A1
            // counts as external.
            external = external || digits;
            i = j;
            continue;
        }
        if (c == '#') {  // an error literal such as #REF! or #N/A
            size_t j = i + 1;
            while (j < f.size() && (IsNameChar(f[j]) || f[j] == '/'))
                ++j;
            // The closing '!' is taken along here; otherwise the "REF!" of an error literal could
            // pass for a sheet prefix.
            if (j < f.size() && (f[j] == '!' || f[j] == '?'))
                ++j;
            out.append(f.substr(i, j - i));
            i = j;
            continue;
        }
        std::string_view sheet;
        size_t start = i;
        size_t refStart = i;
        if (c == '\'') {  // a quoted sheet name, '' inside
            size_t j = i + 1;
            while (j < f.size()) {
                if (f[j] == '\'') {
                    if (j + 1 < f.size() && f[j + 1] == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Quoted text is a sheet name only with '!' right behind it. `sheet` keeps its quotes
            // so that it can be written back unchanged.
            if (j + 1 < f.size() && f[j + 1] == '!') {
                sheet = f.substr(i, j + 1 - i);
                refStart = j + 2;
            } else {
                j = std::min(j + 1, f.size());
                out.append(f.substr(i, j - i));
                i = j;
                continue;
            }
        } else if (IsNameChar(c)) {
            size_t j = ScanName(f, i);
            if (j < f.size() && f[j] == '!') {
                sheet = f.substr(i, j - i);
                refStart = j + 1;
            }
        } else {
            out += c;
            ++i;
            external = false;
            continue;
        }
        // The reference proper: one name, or two joined by ':'.
        size_t aEnd = ScanName(f, refStart);
        auto a = ParsePart(f.substr(refStart, aEnd - refStart));
        // A name before '(' is a function even when it has the form of a cell: "LOG10(" would
        // otherwise read as column LOG, row 10.
        bool function = aEnd < f.size() && f[aEnd] == '(';
        if (!a || function) {
            // Takes at least one character past refStart, so the scan moves on even when no name
            // follows a "Sheet1!".
            size_t end = std::max(aEnd, refStart + 1);
            if (end > f.size())
                end = f.size();
            out.append(f.substr(start, end - start));
            i = end;
            external = false;
            continue;
        }
        Ref ref;
        ref.sheet = sheet;
        ref.external = external;
        ref.a = *a;
        size_t end = aEnd;
        if (aEnd < f.size() && f[aEnd] == ':') {
            size_t bEnd = ScanName(f, aEnd + 1);
            auto b = ParsePart(f.substr(aEnd + 1, bEnd - aEnd - 1));
            // Both ends must have the same form: A1:B2, A:C or 3:5. In "A1:B" the ends differ, so
            // A1 is edited as a single cell and ":B" is copied on later turns.
            if (b && (b->col >= 0) == (a->col >= 0) && (b->row >= 0) == (a->row >= 0)) {
                ref.b = *b;
                ref.range = true;
                end = bEnd;
            }
        }
        // A lone row number or column letter is no reference ("5" is a number, "A" a name).
        bool cell = a->col >= 0 && a->row >= 0;
        Edit e = (cell || ref.range) ? edit(ref) : Edit::Keep;
        // The sheet prefix is written back whatever the verdict, so a removed cell of Sheet2 reads
        // "Sheet2!#REF!".
        out.append(sheet);
        if (!sheet.empty())
            out += '!';
        if (e == Edit::Keep) {
            out.append(f.substr(refStart, end - refStart));
        } else if (e == Edit::Invalid) {
            out += "#REF!";
        } else {
            AppendPart(out, ref.a);
            if (ref.range) {
                out += ':';
                AppendPart(out, ref.b);
            }
        }
        i = end;
        external = false;
    }
    return out;
}

std::string Unquote(std::string_view sheet) {
    if (sheet.size() >= 2 && sheet.front() == '\'') {
        std::string s;
        for (size_t i = 1; i + 1 < sheet.size(); ++i) {
            s += sheet[i];
            // Skips the second quote of a pair, so 'It''s' becomes It's. The test on i + 2 keeps
            // the closing quote from being taken for that second one.
            if (sheet[i] == '\'' && i + 2 < sheet.size() && sheet[i + 1] == '\'')
                ++i;
        }
        return s;
    }
    return std::string(sheet);
}

}  // namespace

std::string ShiftFormulaRows(std::string_view formula, const RowShift& shift, std::string_view sheetName,
                             bool ownSheetShifted) {
    return Rewrite(formula, [&](Ref& r) {
        if (r.external)
            return Edit::Keep;
        bool onSheet = r.sheet.empty() ? ownSheetShifted : EqualsNoCase(Unquote(r.sheet), sheetName);
        // A whole-column reference such as A:C names no rows, so a row shift leaves it alone.
        if (!onSheet || r.a.row < 0)
            return Edit::Keep;
        if (!r.range) {
            auto row = shift.Row(r.a.row);
            if (!row)
                return Edit::Invalid;
            if (*row == r.a.row)
                return Edit::Keep;
            r.a.row = *row;
            return Edit::Changed;
        }
        int first = std::min(r.a.row, r.b.row);
        int last = std::max(r.a.row, r.b.row);
        // A range is moved as a span rather than end by end, so it is lost only when Span returns
        // nothing.
        auto span = shift.Span(first, last);
        if (!span)
            return Edit::Invalid;
        if (span->first == first && span->second == last)
            return Edit::Keep;
        // Span works on ordered rows, but a range may be written backwards. In "A9:A3" the new
        // first row goes to r.b and the new last row to r.a, which keeps the written direction.
        bool ordered = r.a.row <= r.b.row;
        (ordered ? r.a : r.b).row = span->first;
        (ordered ? r.b : r.a).row = span->second;
        return Edit::Changed;
    });
}

std::string OffsetFormula(std::string_view formula, int dCol, int dRow) {
    if (dCol == 0 && dRow == 0)
        return std::string(formula);
    return Rewrite(formula, [&](Ref& r) {
        if (r.external)
            return Edit::Keep;
        bool invalid = false;
        // Moves the parts that are given and not absolute: with dCol 1 and dRow 2, "$A1" becomes
        // "$A3" and "B:C" becomes "C:D". The -1 of a missing part must be skipped, or it would
        // turn into a real row or column.
        auto move = [&](Part& p) {
            if (p.col >= 0 && !p.colAbs) {
                p.col += dCol;
                invalid = invalid || p.col < 0 || p.col >= kMaxCols;
            }
            if (p.row >= 0 && !p.rowAbs) {
                p.row += dRow;
                invalid = invalid || p.row < 0 || p.row >= kMaxRows;
            }
        };
        move(r.a);
        if (r.range)
            move(r.b);
        // One corner off the sheet spoils the whole reference: "A1:B5" with dRow -1 puts the first
        // row at -1 and gives #REF!.
        return invalid ? Edit::Invalid : Edit::Changed;
    });
}

}  // namespace kwo::xl
