#include "outside/spreadsheet/Workbook.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/FormulaRefs.h"
#include "outside/spreadsheet/SheetTexts.h"

namespace kwo::xl {

std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view n = node.name();
    auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName) {
    for (auto c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && LocalName(c) == localName)
            return c;
    }
    return {};
}

pugi::xml_attribute Attr(const pugi::xml_node& node, std::string_view localName) {
    for (auto a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n = a.name();
        auto colon = n.find(':');
        if ((colon == std::string_view::npos ? n : n.substr(colon + 1)) == localName)
            return a;
    }
    return {};
}

void SetOverride(pugi::xml_document& contentTypes, const std::string& partName, const char* contentType) {
    pugi::xml_node types = contentTypes.document_element();
    for (pugi::xml_node o = types.first_child(); o;) {
        pugi::xml_node next = o.next_sibling();
        if (LocalName(o) == "Override" && AsciiLower(o.attribute("PartName").value()) == AsciiLower(partName))
            types.remove_child(o);
        o = next;
    }
    auto o = types.append_child("Override");
    o.append_attribute("PartName") = partName.c_str();
    o.append_attribute("ContentType") = contentType;
}

std::string Msg(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string out;
    auto arg = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd') &&
            arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// ---- Sheet ----

namespace {
// The first element whose key is not below `key`. A sheet without gaps holds each key at its distance
// from the first one: that place is looked at before the search, so that reading a sheet cell by cell
// finds each in one step.
template <class Items, class Key, class KeyOf>
auto FirstNotBelow(Items& items, Key key, KeyOf keyOf) {
    if (!items.empty() && key >= keyOf(items.front())) {
        const auto at = static_cast<size_t>(key - keyOf(items.front()));
        if (at < items.size() && keyOf(items[at]) == key && (at == 0 || keyOf(items[at - 1]) < key))
            return items.begin() + static_cast<std::ptrdiff_t>(at);
    }
    return std::lower_bound(items.begin(), items.end(), key,
                            [&](const auto& item, Key k) { return keyOf(item) < k; });
}
template <class Rows>
auto RowIt(Rows& rows, int row) {
    return FirstNotBelow(rows, row, [](const Row& r) { return r.index; });
}
template <class Cells>
auto CellIt(Cells& cells, int col) {
    return FirstNotBelow(cells, static_cast<uint32_t>(col), [](const Cell& c) { return c.col; });
}
}  // namespace

void SortCells(std::vector<Cell>& cells) {
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.col < b.col; });
    std::vector<Cell> unique;
    for (const Cell& c : cells) {
        if (!unique.empty() && unique.back().col == c.col)
            unique.back() = c;
        else
            unique.push_back(c);
    }
    cells = std::move(unique);
}

void SortRows(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.index < b.index; });
    std::vector<Row> unique;
    for (Row& r : rows) {
        if (!unique.empty() && unique.back().index == r.index) {
            auto& cells = unique.back().cells;
            cells.insert(cells.end(), r.cells.begin(), r.cells.end());
            SortCells(cells);
        } else {
            unique.push_back(std::move(r));
        }
    }
    for (Row& r : unique) {
        if (std::adjacent_find(r.cells.begin(), r.cells.end(),
                               [](const Cell& a, const Cell& b) { return a.col >= b.col; }) != r.cells.end())
            SortCells(r.cells);
    }
    rows = std::move(unique);
}

Row* Sheet::FindRow(int row) {
    auto it = RowIt(rows, row);
    return it != rows.end() && it->index == row ? &*it : nullptr;
}

const Row* Sheet::FindRow(int row) const {
    auto it = RowIt(rows, row);
    return it != rows.end() && it->index == row ? &*it : nullptr;
}

const Cell* Sheet::Find(int col, int row) const {
    const Row* r = FindRow(row);
    if (!r)
        return nullptr;
    auto it = CellIt(r->cells, col);
    return it != r->cells.end() && it->col == static_cast<uint32_t>(col) ? &*it : nullptr;
}

Cell& Sheet::At(int col, int row) {
    Row* r;
    if (rows.empty() || rows.back().index < row) {  // writing row after row is the common case
        rows.push_back(Row{row, {}, {}});
        r = &rows.back();
    } else {
        auto it = RowIt(rows, row);
        if (it == rows.end() || it->index != row)
            it = rows.insert(it, Row{row, {}, {}});
        r = &*it;
    }
    auto c = static_cast<uint32_t>(col);
    if (r->cells.empty() || r->cells.back().col < c) {
        r->cells.push_back(Cell{c});
        return r->cells.back();
    }
    auto it = CellIt(r->cells, col);
    if (it == r->cells.end() || it->col != c)
        it = r->cells.insert(it, Cell{c});
    return *it;
}

// ---- Strings and styles ----

uint32_t Workbook::AddString(std::string_view text) {
    for (; indexedStrings_ < strings.size(); ++indexedStrings_) {
        stringIndex_.emplace(strings[indexedStrings_], static_cast<uint32_t>(indexedStrings_));
    }
    auto it = stringIndex_.find(text);
    if (it != stringIndex_.end())
        return it->second;
    strings.emplace_back(text);
    auto index = static_cast<uint32_t>(strings.size() - 1);
    stringIndex_.emplace(strings.back(), index);
    indexedStrings_ = strings.size();
    return index;
}

uint32_t Workbook::DateStyle(uint32_t xf, DateKind kind) {
    DateKind have = StyleKind(xf);
    if (have == kind || (kind == DateKind::Date && have == DateKind::DateTime))
        return xf;
    auto key = std::pair{xf, kind};
    if (auto it = dateStyles_.find(key); it != dateStyles_.end())
        return it->second;

    auto sheetNode = styles.document_element();
    int fmtId = 14;  // the short date of the reader's own settings
    if (kind != DateKind::Date) {
        auto numFmts = Child(sheetNode, "numFmts");
        if (!numFmts)
            numFmts = sheetNode.prepend_child("numFmts");
        int maxId = 163;
        for (auto f : numFmts.children())
            maxId = std::max(maxId, f.attribute("numFmtId").as_int());
        fmtId = maxId + 1;
        auto f = numFmts.append_child("numFmt");
        f.append_attribute("numFmtId") = fmtId;
        f.append_attribute("formatCode") = kind == DateKind::Time ? "hh:mm:ss" : "yyyy-mm-dd hh:mm:ss";
        numFmts.remove_attribute("count");
        numFmts.prepend_attribute("count") =
            static_cast<unsigned>(std::distance(numFmts.begin(), numFmts.end()));
    }
    auto cellXfs = Child(sheetNode, "cellXfs");
    std::vector<pugi::xml_node> xfs;
    for (auto x : cellXfs.children())
        xfs.push_back(x);
    pugi::xml_node made;
    if (xf < xfs.size()) {
        made = cellXfs.append_copy(xfs[xf]);
    } else {
        made = cellXfs.append_child("xf");
        made.append_attribute("fontId") = 0;
        made.append_attribute("fillId") = 0;
        made.append_attribute("borderId") = 0;
        made.append_attribute("xfId") = 0;
    }
    made.remove_attribute("numFmtId");
    made.prepend_attribute("numFmtId") = fmtId;
    made.remove_attribute("applyNumberFormat");
    made.append_attribute("applyNumberFormat") = 1;
    cellXfs.remove_attribute("count");
    cellXfs.prepend_attribute("count") = static_cast<unsigned>(xfs.size() + 1);
    auto index = static_cast<uint32_t>(xfs.size());
    xfKinds.resize(index + 1, DateKind::None);
    xfKinds[index] = kind;
    dateStyles_[key] = index;
    return index;
}

DateKind Workbook::CellDateKind(const Cell& cell) const {
    DateKind kind = StyleKind(cell.style);
    // Day 0 of the 1900 system is no day: a date and time format shows only the time of such a serial.
    if (kind == DateKind::DateTime && !date1904 && cell.number >= 0 && cell.number < 1)
        return DateKind::Time;
    return kind;
}

bool Workbook::Fail(std::string text) {
    errors->text = std::move(text);
    return false;
}

bool Workbook::CheckCell(int col, int row) {
    if (ValidCell(col, row))
        return true;
    return Fail(Msg("单元格位置（第%d列，第%d行）超出了工作表的范围。",
                    {std::to_string(col + 1), std::to_string(row + 1)}));
}

// ---- Reading cells ----

ExcelCell Workbook::ReadCell(const Sheet& sheet, int col, int row) const {
    ExcelCell out;
    const Cell* c = ValidCell(col, row) ? sheet.Find(col, row) : nullptr;
    if (!c)
        return out;
    out.formula = c->formula != 0;
    switch (c->type) {
        case CellType::Empty:
            break;
        case CellType::Number: {
            out.number = c->number;
            DateKind kind = CellDateKind(*c);
            if (kind != DateKind::None) {
                if (auto d = SerialToDate(c->number, date1904, kind)) {
                    out.kind = CellKind::Date;
                    out.text = DateCellText(*d, kind);
                    break;
                }
            }
            out.kind = CellKind::Number;
            out.text = GeneralNumberText(c->number);
            break;
        }
        case CellType::Text:
            out.kind = CellKind::Text;
            out.text = strings[c->text];
            break;
        case CellType::Bool:
            out.kind = CellKind::Boolean;
            out.number = c->number != 0 ? 1 : 0;
            out.text = c->number != 0 ? "TRUE" : "FALSE";
            break;
        case CellType::Error:
            out.kind = CellKind::Error;
            out.text = strings[c->text];
            break;
    }
    return out;
}

std::string Workbook::CellText(const Sheet& sheet, int col, int row) const {
    const Cell* c = ValidCell(col, row) ? sheet.Find(col, row) : nullptr;
    if (!c || c->type == CellType::Empty)
        return {};  // as ReadCell gives it, without looking the cell up again
    if (c->type == CellType::Text)
        return strings[c->text];
    return ReadCell(sheet, col, row).text;
}

std::optional<DateTime> Workbook::CellDate(const Sheet& sheet, int col, int row) {
    if (!CheckCell(col, row))
        return std::nullopt;
    const Cell* c = sheet.Find(col, row);
    if (!c || c->type == CellType::Empty)
        return std::nullopt;
    if (c->type == CellType::Number) {
        DateKind kind = CellDateKind(*c);
        if (kind != DateKind::None) {
            if (auto d = SerialToDate(c->number, date1904, kind))
                return d;
            Fail(Msg("单元格[%s]的日期早于1900年或不是有效日期，无法识别。", {CellName(col, row)}));
            return std::nullopt;
        }
    } else if (c->type == CellType::Text) {
        if (auto d = DateTime::Parse(Trim(strings[c->text])))
            return d;
    }
    Fail(Msg("单元格[%s]的内容[%s]不是有效的日期。", {CellName(col, row), CellText(sheet, col, row)}));
    return std::nullopt;
}

std::string Workbook::CellFormula(const Sheet& sheet, int col, int row) const {
    const Cell* c = ValidCell(col, row) ? sheet.Find(col, row) : nullptr;
    if (!c || c->formula == 0 || c->formula > sheet.formulas.size())
        return {};
    return sheet.formulas[c->formula - 1].text;
}

int Workbook::RowCount(const Sheet& sheet) const {
    for (auto it = sheet.rows.rbegin(); it != sheet.rows.rend(); ++it) {
        for (const Cell& c : it->cells) {
            if (c.HasValue())
                return it->index + 1;
        }
    }
    return 0;
}

int Workbook::ColCount(const Sheet& sheet) const {
    int n = 0;
    for (const Row& r : sheet.rows) {
        for (auto it = r.cells.rbegin(); it != r.cells.rend(); ++it) {
            if (it->HasValue()) {
                n = std::max(n, static_cast<int>(it->col) + 1);
                break;
            }
        }
    }
    return n;
}

bool Workbook::IsRowEmpty(const Sheet& sheet, int row) const {
    const Row* r = ValidCell(0, row) ? sheet.FindRow(row) : nullptr;
    if (!r)
        return true;
    for (const Cell& c : r->cells) {
        if (c.type == CellType::Text) {
            if (!Trim(strings[c.text]).empty())
                return false;
        } else if (c.HasValue()) {
            return false;
        }
    }
    return true;
}

// ---- Writing cells ----

namespace {
constexpr size_t kMaxCellChars = 32767;

// Invalid UTF-8 would make the file unreadable; such bytes become U+FFFD.
std::string ValidUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k)
            ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (ok && n > 1 && !IsValidUtf8(s.substr(i, n)))
            ok = false;
        if (ok) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}
}  // namespace

bool Workbook::SetText(Sheet& sheet, int col, int row, std::string_view text) {
    if (!CheckCell(col, row))
        return false;
    if (text.empty()) {
        if (sheet.Find(col, row)) {
            Cell& c = sheet.At(col, row);
            c.type = CellType::Empty;
            c.formula = 0;
            modified = true;
        }
        return true;
    }
    std::string fixed;
    if (!IsValidUtf8(text)) {
        fixed = ValidUtf8(text);
        text = fixed;
    }
    if (text.size() > kMaxCellChars && Utf8Length(text) > kMaxCellChars)
        return Fail(Msg("单元格[%s]的文本超过32767个字符，无法写入。", {CellName(col, row)}));
    uint32_t index = AddString(text);
    Cell& c = sheet.At(col, row);
    c.type = CellType::Text;
    c.text = index;
    c.formula = 0;
    modified = true;
    return true;
}

bool Workbook::SetNumber(Sheet& sheet, int col, int row, double value) {
    if (!CheckCell(col, row))
        return false;
    if (!std::isfinite(value))
        return Fail(Msg("写入单元格[%s]的数值无效。", {CellName(col, row)}));
    Cell& c = sheet.At(col, row);
    c.type = CellType::Number;
    c.number = value;
    c.formula = 0;
    modified = true;
    return true;
}

bool Workbook::SetDate(Sheet& sheet, int col, int row, DateTime value) {
    if (!CheckCell(col, row))
        return false;
    auto serial = DateToSerial(value, date1904);
    if (!serial)
        return Fail(
            Msg("日期[%s]早于1900年1月1日，无法写入单元格[%s]。", {value.DateText(), CellName(col, row)}));
    DateKind kind = value.TimePart().Millis() != 0 ? DateKind::DateTime : DateKind::Date;
    Cell& c = sheet.At(col, row);
    c.style = DateStyle(c.style, kind);
    c.type = CellType::Number;
    c.number = *serial;
    c.formula = 0;
    modified = true;
    return true;
}

// ---- Rows ----

void Workbook::ShiftRows(Sheet& sheet, const RowShift& shift) {
    // Merged ranges.
    std::vector<CellRange> merges;
    for (CellRange m : sheet.merges) {
        auto span = shift.Span(m.firstRow, m.lastRow);
        if (!span)
            continue;
        m.firstRow = span->first;
        m.lastRow = span->second;
        if (m.firstRow != m.lastRow || m.firstCol != m.lastCol)
            merges.push_back(m);
    }
    sheet.merges = std::move(merges);

    // Formulas of every sheet that point here, and the workbook's names.
    for (auto& other : sheets) {
        bool own = other.get() == &sheet;
        for (Formula& f : other->formulas) {
            f.text = ShiftFormulaRows(f.text, shift, sheet.name, own);
            if (own && !f.arrayRef.empty())
                f.arrayRef = ShiftRangeList(f.arrayRef, shift);
        }
    }
    auto names = Child(workbookXml.document_element(), "definedNames");
    for (auto n : names.children()) {
        std::string text = ShiftFormulaRows(n.text().get(), shift, sheet.name, false);
        n.text().set(text.c_str());
    }

    // Ranges the worksheet's other elements name.
    static constexpr std::string_view kRanged[] = {
        "conditionalFormatting", "dataValidation", "hyperlink", "autoFilter",
        "ignoredError",          "protectedRange"};
    std::vector<pugi::xml_node> gone;
    std::vector<pugi::xml_node> stack{sheet.xml.document_element()};
    while (!stack.empty()) {
        auto node = stack.back();
        stack.pop_back();
        for (auto c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || LocalName(c) == "sheetData")
                continue;
            std::string_view name = LocalName(c);
            if (std::find(std::begin(kRanged), std::end(kRanged), name) != std::end(kRanged)) {
                for (auto attrName : {"sqref", "ref"}) {
                    if (auto a = c.attribute(attrName)) {
                        std::string moved = ShiftRangeList(a.value(), shift);
                        if (moved.empty())
                            gone.push_back(c);
                        a.set_value(moved.c_str());
                    }
                }
            } else if (name == "brk" && (LocalName(node) == "rowBreaks")) {
                if (auto row = shift.Row(c.attribute("id").as_int()))
                    c.attribute("id").set_value(*row);
            }
            stack.push_back(c);
        }
    }
    for (auto n : gone) {
        auto parent = n.parent();
        parent.remove_child(n);
        // Lists such as <dataValidations> must not stay empty, and they count their items.
        if (parent != sheet.xml.document_element()) {
            auto items = std::distance(parent.children().begin(), parent.children().end());
            if (items == 0)
                parent.parent().remove_child(parent);
            else if (auto count = parent.attribute("count"))
                count.set_value(static_cast<long long>(items));
        }
    }
}

bool Workbook::InsertRows(Sheet& sheet, int row, int count) {
    if (row < 0 || row >= kMaxRows || count < 0)
        return Fail(
            Msg("插入行的参数无效（第%d行，%d行）。", {std::to_string(row + 1), std::to_string(count)}));
    if (count == 0)
        return true;
    int lastUsed = sheet.rows.empty() ? -1 : std::max(sheet.rows.back().index, row);
    if (static_cast<int64_t>(std::max(lastUsed, row)) + count >= kMaxRows)
        return Fail(Msg("插入%d行后超出了工作表的最大行数。", {std::to_string(count)}));

    auto it = RowIt(sheet.rows, row);
    for (auto moved = it; moved != sheet.rows.end(); ++moved)
        moved->index += count;

    // The new rows look like the row above them, without its values.
    std::vector<Row> fresh;
    if (const Row* above = row > 0 ? sheet.FindRow(row - 1) : nullptr) {
        Row model{0, above->attrs, {}};
        for (const Cell& c : above->cells) {
            if (c.style != 0)
                model.cells.push_back(Cell{c.col, CellType::Empty, c.style});
        }
        if (!model.attrs.empty() || !model.cells.empty()) {
            for (int i = 0; i < count; ++i) {
                fresh.push_back(model);
                fresh.back().index = row + i;
            }
        }
    }
    it = RowIt(sheet.rows, row);
    sheet.rows.insert(it, fresh.begin(), fresh.end());
    ShiftRows(sheet, RowShift::Insert(row, count));
    modified = true;
    return true;
}

bool Workbook::DeleteRows(Sheet& sheet, int first, int last) {
    if (first < 0 || last < first || first >= kMaxRows)
        return Fail(Msg("删除行的参数无效（第%d行至第%d行）。",
                        {std::to_string(first + 1), std::to_string(last + 1)}));
    last = std::min(last, kMaxRows - 1);
    auto from = RowIt(sheet.rows, first);
    auto to = RowIt(sheet.rows, last + 1);
    int count = last - first + 1;
    for (auto moved = to; moved != sheet.rows.end(); ++moved)
        moved->index -= count;
    sheet.rows.erase(from, to);
    ShiftRows(sheet, RowShift::Delete(first, last));
    modified = true;
    return true;
}

bool Workbook::Merge(Sheet& sheet, CellRange r) {
    if (r.firstCol > r.lastCol)
        std::swap(r.firstCol, r.lastCol);
    if (r.firstRow > r.lastRow)
        std::swap(r.firstRow, r.lastRow);
    if (!CheckCell(r.firstCol, r.firstRow) || !CheckCell(r.lastCol, r.lastRow))
        return false;
    if (r.firstCol == r.lastCol && r.firstRow == r.lastRow)
        return true;
    // Overlapping merged ranges make a file that spreadsheet programs refuse; the new one wins.
    std::erase_if(sheet.merges, [&](const CellRange& m) {
        return m.firstCol <= r.lastCol && r.firstCol <= m.lastCol && m.firstRow <= r.lastRow &&
               r.firstRow <= m.lastRow;
    });
    sheet.merges.push_back(r);
    modified = true;
    return true;
}

namespace {
// Display width of a text in character widths: wide (CJK) characters count two.
double TextWidth(std::string_view s) {
    double widest = 0;
    double line = 0;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        uint32_t cp = b;
        size_t n = 1;
        if (b >= 0xF0 && i + 3 < s.size()) {
            cp = 0x10000;
            n = 4;
        } else if (b >= 0xE0 && i + 2 < s.size()) {
            cp = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            n = 3;
        } else if (b >= 0xC0) {
            cp = 0x100;
            n = 2;
        }
        i += n;
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += (cp >= 0x1100 && cp != 0xFFFD) ? 2.0 : 1.0;
    }
    return std::max(widest, line);
}
}  // namespace

bool Workbook::FitColumn(Sheet& sheet, int col) {
    if (!CheckCell(col, 0))
        return false;
    double width = 0;
    for (const Row& r : sheet.rows) {
        auto it = CellIt(r.cells, col);
        if (it == r.cells.end() || it->col != static_cast<uint32_t>(col) || !it->HasValue())
            continue;
        bool spans = std::any_of(sheet.merges.begin(), sheet.merges.end(), [&](const CellRange& m) {
            return m.firstCol != m.lastCol && m.firstCol <= col && col <= m.lastCol &&
                   m.firstRow <= r.index && r.index <= m.lastRow;
        });
        if (!spans)
            width = std::max(width, TextWidth(CellText(sheet, col, r.index)));
    }
    if (width == 0)
        return true;
    width = std::min(width + 2, 100.0);

    auto root = sheet.xml.document_element();
    auto cols = Child(root, "cols");
    if (!cols) {
        auto data = Child(root, "sheetData");
        cols = data ? root.insert_child_before((sheet.prefix + "cols").c_str(), data)
                    : root.append_child((sheet.prefix + "cols").c_str());
    }
    int n = col + 1;  // <col> counts from 1
    pugi::xml_node target;
    pugi::xml_node after;
    for (auto c : cols.children()) {
        int lo = c.attribute("min").as_int();
        int hi = c.attribute("max").as_int();
        if (lo <= n && n <= hi) {
            if (lo < n) {
                auto left = cols.insert_copy_before(c, c);
                left.attribute("max").set_value(n - 1);
            }
            if (n < hi) {
                auto right = cols.insert_copy_after(c, c);
                right.attribute("min").set_value(n + 1);
            }
            c.attribute("min").set_value(n);
            c.attribute("max").set_value(n);
            target = c;
            break;
        }
        if (hi < n)
            after = c;
    }
    if (!target) {
        target = after ? cols.insert_child_after((sheet.prefix + "col").c_str(), after)
                       : cols.prepend_child((sheet.prefix + "col").c_str());
        target.append_attribute("min") = n;
        target.append_attribute("max") = n;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", width);
    for (auto name : {"width", "customWidth", "bestFit"}) {
        if (!target.attribute(name))
            target.append_attribute(name);
    }
    target.attribute("width").set_value(buf);
    target.attribute("customWidth").set_value("1");
    target.attribute("bestFit").set_value("1");
    modified = true;
    return true;
}

bool Workbook::DeleteSheet(int index) {
    if (index < 0 || index >= static_cast<int>(sheets.size()))
        return Fail(Msg(xl::kSheetIndexPattern, {std::to_string(index), std::to_string(sheets.size())}));
    if (sheets.size() == 1)
        return Fail("工作簿至少要保留一个工作表，不能删除最后一个工作表。");
    auto sheet = sheets[static_cast<size_t>(index)];

    auto wb = workbookXml.document_element();
    auto list = Child(wb, "sheets");
    int position = 0;  // among all sheets of the workbook, as the names' localSheetId counts
    for (auto s = list.first_child(); s; s = s.next_sibling(), ++position) {
        if (Attr(s, "id").value() == sheet->relId) {
            list.remove_child(s);
            break;
        }
    }
    int remaining = static_cast<int>(std::distance(list.begin(), list.end()));
    std::vector<pugi::xml_node> dropNames;
    for (auto n : Child(wb, "definedNames").children()) {
        if (auto local = n.attribute("localSheetId")) {
            if (local.as_int() == position)
                dropNames.push_back(n);
            else if (local.as_int() > position)
                local.set_value(local.as_int() - 1);
        }
    }
    for (auto n : dropNames)
        n.parent().remove_child(n);
    if (auto names = Child(wb, "definedNames"); names && !names.first_child())
        wb.remove_child(names);
    for (auto view : Child(wb, "bookViews").children()) {
        for (auto name : {"activeTab", "firstSheet"}) {
            if (auto a = view.attribute(name)) {
                int v = a.as_int();
                if (v > position || v >= remaining)
                    a.set_value(std::max(0, std::min(v - 1, remaining - 1)));
            }
        }
    }
    auto rels = workbookRels.document_element();
    for (auto r : rels.children()) {
        if (std::string_view(r.attribute("Id").value()) == sheet->relId) {
            rels.remove_child(r);
            break;
        }
    }
    std::string partName = "/" + sheet->part;
    for (auto o : contentTypes.document_element().children()) {
        if (std::string_view(o.attribute("PartName").value()) == partName) {
            contentTypes.document_element().remove_child(o);
            break;
        }
    }
    parts.erase(sheet->part);
    auto slash = sheet->part.rfind('/');
    parts.erase(sheet->part.substr(0, slash + 1) + "_rels/" + sheet->part.substr(slash + 1) + ".rels");
    sheet->deleted = true;
    sheets.erase(sheets.begin() + index);
    modified = true;
    return true;
}

}  // namespace kwo::xl
