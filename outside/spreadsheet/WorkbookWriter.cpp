#include "outside/spreadsheet/WorkbookWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <set>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/ZipPackage.h"

namespace kwo::xl {
namespace {

constexpr char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct StringWriter : pugi::xml_writer {
    std::string& out;
    explicit StringWriter(std::string& o) : out(o) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string Save(const pugi::xml_document& doc) {
    std::string out;
    StringWriter w(out);
    doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

void AppendInt(std::string& out, uint64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Element text: markup escaped, and characters XML cannot carry (and text that would read as such an
// escape) in the _xHHHH_ form.
void AppendText(std::string& out, std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '&':
            case '<':
            case '>':
                out += XmlEntity(c);
                break;
            case '_':
                if (i + 6 < s.size() && s[i + 1] == 'x' && IsHex(s[i + 2]) && IsHex(s[i + 3]) &&
                    IsHex(s[i + 4]) && IsHex(s[i + 5]) && s[i + 6] == '_')
                    out += "_x005F_";
                else
                    out += c;
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "_x%04X_", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
}

// Attribute values go in double quotes, so ">" and "'" stay as they are.
void AppendAttr(std::string& out, std::string_view s) {
    AppendXmlEscaped(out, s, "&<\"");
}

void AppendStringItem(std::string& out, std::string_view s) {
    bool preserve = !s.empty() && (s.front() == ' ' || s.back() == ' ' || s.front() == '\t' ||
                                   s.back() == '\t' || s.find('\n') != std::string_view::npos);
    out += preserve ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    AppendText(out, s);
    out += "</t></si>";
}

void AppendStartTag(std::string& out, const pugi::xml_node& node,
                    std::initializer_list<const char*> skip = {}) {
    out += '<';
    out += node.name();
    for (auto a = node.first_attribute(); a; a = a.next_attribute()) {
        if (std::any_of(skip.begin(), skip.end(),
                        [&](const char* n) { return std::strcmp(n, a.name()) == 0; }))
            continue;
        out += ' ';
        out += a.name();
        out += "=\"";
        AppendAttr(out, a.value());
        out += '"';
    }
}

// Output numbers of the workbook's strings: the kept <si> items keep theirs, the others are numbered in
// the order the cells use them; strings no cell uses are left out.
class StringNumbers {
  public:
    explicit StringNumbers(const Workbook& book)
        : book_(book), numbers_(book.strings.size() - book.keptStrings, kNone) {}

    uint32_t Number(uint32_t index) {
        if (index < book_.keptStrings)
            return index;
        uint32_t& n = numbers_[index - book_.keptStrings];
        if (n == kNone) {
            n = static_cast<uint32_t>(book_.keptStrings + added_.size());
            added_.push_back(index);
        }
        uint32_t out = n;
        ++uses_;
        return out;
    }
    const std::vector<uint32_t>& Added() const { return added_; }
    size_t Uses() const { return uses_; }

  private:
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    const Workbook& book_;
    std::vector<uint32_t> numbers_;
    std::vector<uint32_t> added_;
    size_t uses_ = 0;
};

void AppendSheetData(std::string& out, const Workbook& book, const Sheet& sheet, StringNumbers& numbers,
                     bool keepResults) {
    const std::string& p = sheet.prefix;
    std::vector<std::string> colNames;
    auto colName = [&](uint32_t col) -> const std::string& {
        while (colNames.size() <= col)
            colNames.push_back(ColumnName(static_cast<int>(colNames.size())));
        return colNames[col];
    };
    out += '<' + p + "sheetData>";
    for (const Row& row : sheet.rows) {
        out += '<' + p + "row r=\"";
        AppendInt(out, static_cast<uint64_t>(row.index) + 1);
        out += '"';
        out += row.attrs;
        if (row.cells.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        for (const Cell& c : row.cells) {
            const Formula* f = c.formula != 0 && c.formula <= sheet.formulas.size() &&
                                       !sheet.formulas[c.formula - 1].text.empty()
                                   ? &sheet.formulas[c.formula - 1]
                                   : nullptr;
            CellType type = (f && !keepResults) ? CellType::Empty : c.type;
            out += '<' + p + "c r=\"";
            out += colName(c.col);
            AppendInt(out, static_cast<uint64_t>(row.index) + 1);
            out += '"';
            if (c.style != 0) {
                out += " s=\"";
                AppendInt(out, c.style);
                out += '"';
            }
            switch (type) {
                case CellType::Text:
                    out += f ? " t=\"str\"" : " t=\"s\"";
                    break;
                case CellType::Bool:
                    out += " t=\"b\"";
                    break;
                case CellType::Error:
                    out += " t=\"e\"";
                    break;
                default:
                    break;
            }
            if (type == CellType::Empty && !f) {
                out += "/>";
                continue;
            }
            out += '>';
            if (f) {
                out += '<' + p + 'f';
                if (!f->arrayRef.empty()) {
                    out += " t=\"array\" ref=\"";
                    AppendAttr(out, f->arrayRef);
                    out += '"';
                }
                out += '>';
                AppendText(out, f->text);
                out += "</" + p + "f>";
            }
            if (type != CellType::Empty) {
                out += '<' + p + "v>";
                switch (type) {
                    case CellType::Number:
                        AppendNumber(out, c.number);
                        break;
                    case CellType::Bool:
                        out += c.number != 0 ? '1' : '0';
                        break;
                    case CellType::Text:
                        if (f)
                            AppendText(out, book.strings[c.text]);
                        else
                            AppendInt(out, numbers.Number(c.text));
                        break;
                    case CellType::Error:
                        AppendText(out, book.strings[c.text]);
                        break;
                    case CellType::Empty:
                        break;
                }
                out += "</" + p + "v>";
            }
            out += "</" + p + "c>";
        }
        out += "</" + p + "row>";
    }
    out += "</" + p + "sheetData>";
}

std::string Dimension(const Sheet& sheet) {
    if (sheet.rows.empty())
        return "A1";
    CellRange r{kMaxCols, sheet.rows.front().index, 0, sheet.rows.back().index};
    bool any = false;
    for (const Row& row : sheet.rows) {
        if (row.cells.empty())
            continue;
        any = true;
        r.firstCol = std::min(r.firstCol, static_cast<int>(row.cells.front().col));
        r.lastCol = std::max(r.lastCol, static_cast<int>(row.cells.back().col));
    }
    if (!any)
        return "A1";
    return RangeName(r);
}

// Elements that come before <mergeCells> in a worksheet.
bool PrecedesMerges(std::string_view name) {
    static constexpr std::string_view kBefore[] = {
        "sheetPr",    "dimension",   "sheetViews",      "sheetFormatPr",   "cols",
        "sheetData",  "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios",
        "autoFilter", "sortState",   "dataConsolidate", "customSheetViews"};
    return std::find(std::begin(kBefore), std::end(kBefore), name) != std::end(kBefore);
}

std::string WorksheetXml(const Workbook& book, const Sheet& sheet, StringNumbers& numbers, bool keepResults) {
    std::string out;
    size_t cells = 0;
    for (const Row& r : sheet.rows)
        cells += r.cells.size();
    out.reserve(4096 + cells * 32);
    out += kDecl;
    auto root = sheet.xml.document_element();
    AppendStartTag(out, root);
    out += '>';
    pugi::xml_node lastBefore;
    for (auto c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && PrecedesMerges(LocalName(c)))
            lastBefore = c;
    }
    StringWriter w(out);
    const std::string& p = sheet.prefix;
    for (auto c = root.first_child(); c; c = c.next_sibling()) {
        std::string_view name = c.type() == pugi::node_element ? LocalName(c) : std::string_view();
        if (name == "sheetData") {
            AppendSheetData(out, book, sheet, numbers, keepResults);
        } else if (name == "dimension") {
            out += '<' + p + "dimension ref=\"" + Dimension(sheet) + "\"/>";
        } else if (name != "mergeCells") {
            c.print(w, "", pugi::format_raw, pugi::encoding_utf8);
        }
        if (c == lastBefore && !sheet.merges.empty()) {
            out += '<' + p + "mergeCells count=\"";
            AppendInt(out, sheet.merges.size());
            out += "\">";
            for (const CellRange& m : sheet.merges)
                out += '<' + p + "mergeCell ref=\"" + RangeName(m) + "\"/>";
            out += "</" + p + "mergeCells>";
        }
    }
    out += "</";
    out += root.name();
    out += '>';
    return out;
}

std::string SharedStringsXml(const Workbook& book, const StringNumbers& numbers) {
    std::string out;
    out += kDecl;
    auto root = book.sharedStrings.document_element();
    if (root) {
        AppendStartTag(out, root, {"count", "uniqueCount"});
    } else {
        out += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    }
    out += " count=\"";
    AppendInt(out, numbers.Uses());
    out += "\" uniqueCount=\"";
    AppendInt(out, book.keptStrings + numbers.Added().size());
    out += "\">";
    out += book.sharedStringItems;
    for (uint32_t index : numbers.Added())
        AppendStringItem(out, book.strings[index]);
    out += root ? "</" + std::string(root.name()) + ">" : std::string("</sst>");
    return out;
}

void RemoveRelsOfType(pugi::xml_node rels, std::string_view tail, std::vector<std::string>* targets) {
    std::vector<pugi::xml_node> gone;
    for (auto r : rels.children()) {
        std::string_view type = r.attribute("Type").value();
        if (type.size() >= tail.size() && type.substr(type.size() - tail.size()) == tail) {
            if (targets)
                targets->push_back(r.attribute("Target").value());
            gone.push_back(r);
        }
    }
    for (auto r : gone)
        rels.remove_child(r);
}

// After an edit the cached results and the calculation chain no longer fit: the reader is asked to
// calculate everything when it opens the file.
void PrepareRecalculation(Workbook& book) {
    auto wb = book.workbookXml.document_element();
    auto calc = Child(wb, "calcPr");
    if (!calc) {
        pugi::xml_node after;
        for (auto name : {"sheets", "functionGroups", "externalReferences", "definedNames"}) {
            if (auto n = Child(wb, name))
                after = n;
        }
        std::string prefix;
        std::string_view rootName = wb.name();
        prefix = std::string(rootName.substr(0, rootName.size() - std::strlen("workbook")));
        calc = after ? wb.insert_child_after((prefix + "calcPr").c_str(), after)
                     : wb.append_child((prefix + "calcPr").c_str());
    }
    if (!calc.attribute("fullCalcOnLoad"))
        calc.append_attribute("fullCalcOnLoad");
    calc.attribute("fullCalcOnLoad").set_value("1");

    std::vector<std::string> targets;
    RemoveRelsOfType(book.workbookRels.document_element(), "/calcChain", &targets);
    auto types = book.contentTypes.document_element();
    std::vector<pugi::xml_node> gone;
    for (auto o : types.children()) {
        std::string_view type = o.attribute("ContentType").value();
        if (type.find("calcChain") != std::string_view::npos) {
            std::string_view part = o.attribute("PartName").value();
            if (!part.empty() && part.front() == '/')
                part.remove_prefix(1);
            book.parts.erase(std::string(part));
            gone.push_back(o);
        }
    }
    for (auto o : gone)
        types.remove_child(o);
}

void EnsureSharedStringsPart(Workbook& book) {
    if (!book.sharedStringsPart.empty())
        return;
    auto slash = book.workbookPart.rfind('/');
    std::string folder = slash == std::string::npos ? "" : book.workbookPart.substr(0, slash + 1);
    book.sharedStringsPart = folder + "sharedStrings.xml";
    auto rel = book.workbookRels.document_element().append_child("Relationship");
    rel.append_attribute("Id") = "rIdKwoStrings";
    rel.append_attribute("Type") = (std::string(kRelNs) + "/sharedStrings").c_str();
    rel.append_attribute("Target") = "sharedStrings.xml";
    SetOverride(book.contentTypes, "/" + book.sharedStringsPart,
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
}

}  // namespace

void SaveWorkbook(Workbook& book, const std::string& path) {
    bool keepResults = !book.modified;
    if (book.modified)
        PrepareRecalculation(book);

    StringNumbers numbers(book);
    std::vector<std::string> sheetXml;
    sheetXml.reserve(book.sheets.size());
    for (const auto& sheet : book.sheets)
        sheetXml.push_back(WorksheetXml(book, *sheet, numbers, keepResults));

    std::string strings;
    if (numbers.Uses() > 0 || book.keptStrings > 0 || book.sharedStrings.document_element()) {
        EnsureSharedStringsPart(book);
        strings = SharedStringsXml(book, numbers);
    }
    std::string types = Save(book.contentTypes);
    std::string workbook = Save(book.workbookXml);
    std::string rels = Save(book.workbookRels);
    std::string styles = Save(book.styles);

    std::vector<std::pair<std::string, const std::string*>> entries;
    entries.emplace_back("[Content_Types].xml", &types);
    if (auto it = book.parts.find("_rels/.rels"); it != book.parts.end())
        entries.emplace_back(it->first, &it->second);
    entries.emplace_back(book.workbookPart, &workbook);
    entries.emplace_back(book.workbookRelsPart, &rels);
    entries.emplace_back(book.stylesPart, &styles);
    if (!book.sharedStringsPart.empty())
        entries.emplace_back(book.sharedStringsPart, &strings);
    for (size_t i = 0; i < book.sheets.size(); ++i)
        entries.emplace_back(book.sheets[i]->part, &sheetXml[i]);
    // A kept part of a name written anew (a stale part no relationship pointed to) is dropped: a
    // package holds each name once, and part names differ by more than letter case.
    std::set<std::string> written;
    for (const auto& entry : entries)
        written.insert(AsciiLower(entry.first));
    for (const auto& [name, data] : book.parts) {
        if (written.insert(AsciiLower(name)).second)
            entries.emplace_back(name, &data);
    }
    WriteZip(path, entries);
}

}  // namespace kwo::xl
