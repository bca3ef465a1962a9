#include "outside/spreadsheet/XlsxReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <future>
#include <unordered_map>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/FormulaRefs.h"

namespace kwo::xl {
namespace {

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

ExcelError Corrupt(const std::string& name) {
    return ExcelError(Msg("文件[%s]已损坏或不是有效的Excel文件，无法读取。", {name}));
}

ExcelError Unsupported(const std::string& name) {
    return ExcelError(
        Msg("不支持文件[%s]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。", {name}));
}

void Parse(pugi::xml_document& doc, const std::string& text, const std::string& name) {
    if (!doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8) ||
        !doc.document_element())
        throw Corrupt(name);
}

std::string Folder(const std::string& part) {
    auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target as a package entry name.
std::string Resolve(const std::string& base, std::string_view target) {
    std::string path =
        !target.empty() && target.front() == '/' ? std::string(target.substr(1)) : base + std::string(target);
    std::vector<std::string> segs;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        std::string seg = path.substr(pos, end - pos);
        if (seg == "..") {
            if (!segs.empty())
                segs.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segs.push_back(seg);
        }
        pos = end + 1;
    }
    std::string out;
    for (auto& s : segs) {
        if (!out.empty())
            out += '/';
        out += s;
    }
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string RelsPartOf(const std::string& part) {
    auto slash = part.rfind('/');
    std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// "_x000D_" and the like stand for characters XML cannot carry.
void DecodeEscapes(std::string& s) {
    if (s.find("_x") == std::string::npos)
        return;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
            unsigned v = 0;
            auto r = std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
            if (r.ec == std::errc() && r.ptr == s.data() + i + 6) {
                if (v < 0x80) {
                    out += static_cast<char>(v);
                } else if (v < 0x800) {
                    out += static_cast<char>(0xC0 | (v >> 6));
                    out += static_cast<char>(0x80 | (v & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (v >> 12));
                    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (v & 0x3F));
                }
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    s = std::move(out);
}

// The text of an <si> or <is>: its <t>, or the <t> of its runs; phonetic runs are not part of it.
std::string RichText(const pugi::xml_node& node) {
    std::string text;
    for (auto c = node.first_child(); c; c = c.next_sibling()) {
        std::string_view name = LocalName(c);
        if (name == "t") {
            text += c.text().get();
        } else if (name == "r") {
            text += Child(c, "t").text().get();
        }
    }
    DecodeEscapes(text);
    return text;
}

void ReadStyles(Workbook& book) {
    auto root = book.styles.document_element();
    std::unordered_map<int, DateKind> custom;
    for (auto f : Child(root, "numFmts").children())
        custom[f.attribute("numFmtId").as_int()] = FormatCodeKind(f.attribute("formatCode").value());
    book.xfKinds.clear();
    for (auto xf : Child(root, "cellXfs").children()) {
        int id = xf.attribute("numFmtId").as_int();
        auto it = custom.find(id);
        book.xfKinds.push_back(it != custom.end() ? it->second : BuiltinFormatKind(id));
    }
}

ExcelError TooManyStrings(const std::string& name) {
    return ExcelError(Msg("文件[%s]的共享字符串超过%d个，超出了可以读取的范围。",
                          {name, std::to_string(kMaxSharedStrings)}));
}

// Counted in the text before a document is built: the document of a crafted table would take many
// times the memory of its text.
void CheckSharedStringCount(std::string_view text, const std::string& name) {
    size_t count = 0;
    for (size_t at = text.find("si"); at != std::string_view::npos; at = text.find("si", at + 2)) {
        if (at == 0 || at + 2 >= text.size())
            continue;
        char before = text[at - 1];
        char after = text[at + 2];
        if ((before == '<' || before == ':') && (after == '>' || after == ' ' || after == '/') &&
            ++count > kMaxSharedStrings)
            throw TooManyStrings(name);
    }
}

void ReadSharedStrings(Workbook& book, const std::string& name) {
    auto root = book.sharedStrings.document_element();
    size_t count = 0;
    for (auto si = root.first_child(); si; si = si.next_sibling()) {
        if (si.type() != pugi::node_element)
            continue;
        if (++count > kMaxSharedStrings)
            throw TooManyStrings(name);
        book.strings.push_back(RichText(si));
    }
    book.keptStrings = book.strings.size();
}

uint32_t ParseU32(const char* s) {
    uint32_t v = 0;
    std::from_chars(s, s + std::strlen(s), v);
    return v;
}

}  // namespace

void ParseWorksheet(Sheet& sheet, std::string text, const std::string& name) {
    sheet.xmlText = std::move(text);
    if (!sheet.xml.load_buffer_inplace(sheet.xmlText.data(), sheet.xmlText.size(), kParseFlags,
                                       pugi::encoding_utf8))
        throw Corrupt(name);
}

void ReadWorksheet(Workbook& book, Sheet& sheet, const std::string& name) {
    auto root = sheet.xml.document_element();
    if (LocalName(root) != "worksheet")
        throw Corrupt(name);
    std::string_view rootName = root.name();
    sheet.prefix = std::string(rootName.substr(0, rootName.size() - std::strlen("worksheet")));
    const std::string rowName = sheet.prefix + "row";
    const std::string cName = sheet.prefix + "c";
    const std::string vName = sheet.prefix + "v";
    const std::string fName = sheet.prefix + "f";
    const std::string isName = sheet.prefix + "is";

    auto data = Child(root, "sheetData");
    if (!data) {
        auto before = Child(root, "cols");
        if (!before)
            before = Child(root, "sheetFormatPr");
        data = before ? root.insert_child_after((sheet.prefix + "sheetData").c_str(), before)
                      : root.append_child((sheet.prefix + "sheetData").c_str());
    }

    struct Master {
        int col, row;
        std::string text;
    };
    std::unordered_map<uint32_t, Master> masters;
    struct Pending {
        int col, row;
        uint32_t si;
    };
    std::vector<Pending> pending;
    bool rowsSorted = true;
    int nextRow = 0;
    size_t widest = 0;  // rows tend to be as wide as the one before
    for (auto rn = data.first_child(); rn; rn = rn.next_sibling()) {
        if (std::strcmp(rn.name(), rowName.c_str()) != 0)
            continue;
        Row row;
        row.index = nextRow;
        row.cells.reserve(widest);
        for (auto a = rn.first_attribute(); a; a = a.next_attribute()) {
            const char* an = a.name();
            if (an[0] == 'r' && an[1] == 0) {
                row.index = static_cast<int>(ParseU32(a.value())) - 1;
            } else if (std::strcmp(an, "spans") != 0) {
                row.attrs += ' ';
                row.attrs += an;
                row.attrs += "=\"";
                row.attrs += XmlEscape(a.value());
                row.attrs += '"';
            }
        }
        if (row.index < 0 || row.index >= kMaxRows)
            throw Corrupt(name);
        nextRow = row.index + 1;
        bool cellsSorted = true;
        int nextCol = 0;
        for (auto cn = rn.first_child(); cn; cn = cn.next_sibling()) {
            if (std::strcmp(cn.name(), cName.c_str()) != 0)
                continue;
            Cell cell;
            cell.col = static_cast<uint32_t>(nextCol);
            const char* type = "";
            for (auto a = cn.first_attribute(); a; a = a.next_attribute()) {
                const char* an = a.name();
                if (an[1] != 0)
                    continue;
                if (an[0] == 'r') {
                    int col = 0, r = 0;
                    if (!ParseCellName(a.value(), col, r))
                        throw Corrupt(name);
                    cell.col = static_cast<uint32_t>(col);
                } else if (an[0] == 't') {
                    type = a.value();
                } else if (an[0] == 's') {
                    cell.style = ParseU32(a.value());
                }
            }
            if (cell.col >= static_cast<uint32_t>(kMaxCols))
                throw Corrupt(name);
            if (!row.cells.empty() && row.cells.back().col >= cell.col)
                cellsSorted = false;
            nextCol = static_cast<int>(cell.col) + 1;

            pugi::xml_node v, f, is;
            for (auto k = cn.first_child(); k; k = k.next_sibling()) {
                const char* kn = k.name();
                if (std::strcmp(kn, vName.c_str()) == 0)
                    v = k;
                else if (std::strcmp(kn, fName.c_str()) == 0)
                    f = k;
                else if (std::strcmp(kn, isName.c_str()) == 0)
                    is = k;
            }
            if (v || is) {
                const char* vt = v.text().get();
                switch (type[0]) {
                    case 's':
                        if (type[1] == 0) {  // "s": a shared string; without a number the cell is empty
                            uint32_t index = ParseU32(vt);
                            if (vt[0] != 0 && index < book.keptStrings) {
                                cell.type = CellType::Text;
                                cell.text = index;
                            }
                        } else {  // "str": the text result of a formula
                            cell.type = CellType::Text;
                            std::string s = vt;
                            DecodeEscapes(s);
                            cell.text = book.AddString(s);
                        }
                        break;
                    case 'i':  // inlineStr
                        cell.type = CellType::Text;
                        cell.text = book.AddString(is ? RichText(is) : std::string(vt));
                        break;
                    case 'b':
                        cell.type = CellType::Bool;
                        cell.number = (vt[0] == '1' || vt[0] == 't') ? 1 : 0;
                        break;
                    case 'e':
                        cell.type = CellType::Error;
                        cell.text = book.AddString(vt);
                        break;
                    case 'd':  // an ISO date (strict files)
                        if (auto d = DateTime::Parse(vt)) {
                            if (auto serial = DateToSerial(*d, book.date1904)) {
                                cell.type = CellType::Number;
                                cell.number = *serial;
                                cell.style = book.DateStyle(
                                    cell.style, d->TimePart().Millis() ? DateKind::DateTime : DateKind::Date);
                                break;
                            }
                        }
                        cell.type = CellType::Text;
                        cell.text = book.AddString(vt);
                        break;
                    default: {
                        double number = 0;
                        const char* end = vt + std::strlen(vt);
                        auto r = std::from_chars(vt, end, number);
                        if (r.ec == std::errc() && r.ptr == end) {
                            cell.type = CellType::Number;
                            cell.number = number;
                        }
                        break;
                    }
                }
            }
            if (f) {
                Formula formula{f.text().get(), {}};
                std::string_view ft = f.attribute("t").value();
                if (ft == "shared") {
                    uint32_t si = f.attribute("si").as_uint();
                    if (!formula.text.empty()) {
                        masters[si] = Master{static_cast<int>(cell.col), row.index, formula.text};
                    } else if (auto m = masters.find(si); m != masters.end()) {
                        formula.text =
                            OffsetFormula(m->second.text, static_cast<int>(cell.col) - m->second.col,
                                          row.index - m->second.row);
                    } else {
                        pending.push_back({static_cast<int>(cell.col), row.index, si});
                    }
                } else if (ft == "array") {
                    formula.arrayRef = f.attribute("ref").value();
                }
                if (ft != "dataTable") {
                    sheet.formulas.push_back(std::move(formula));
                    cell.formula = static_cast<uint32_t>(sheet.formulas.size());
                }
            }
            if (cell.HasValue() || cell.style != 0 || cell.formula != 0)
                row.cells.push_back(cell);
        }
        if (!cellsSorted)
            SortCells(row.cells);
        widest = std::max(widest, row.cells.size());
        if (!sheet.rows.empty() && sheet.rows.back().index >= row.index)
            rowsSorted = false;
        if (!row.cells.empty() || !row.attrs.empty())
            sheet.rows.push_back(std::move(row));
    }
    if (!rowsSorted)
        SortRows(sheet.rows);
    for (const Pending& p : pending) {
        auto m = masters.find(p.si);
        const Cell* c = sheet.Find(p.col, p.row);
        if (m == masters.end() || !c || c->formula == 0)
            continue;
        sheet.formulas[c->formula - 1].text =
            OffsetFormula(m->second.text, p.col - m->second.col, p.row - m->second.row);
    }

    for (auto m : Child(root, "mergeCells").children()) {
        if (auto r = ParseRange(m.attribute("ref").value()))
            sheet.merges.push_back(*r);
    }
}

std::shared_ptr<Workbook> ReadPackage(std::map<std::string, std::string> parts, const std::string& name) {
    auto book = std::make_shared<Workbook>();
    auto take = [&](const std::string& part, pugi::xml_document& doc) {
        auto it = parts.find(part);
        if (it == parts.end())
            return false;
        Parse(doc, it->second, name);
        parts.erase(it);
        return true;
    };

    if (!take("[Content_Types].xml", book->contentTypes))
        throw Unsupported(name);
    pugi::xml_document rootRels;
    std::string workbookPart = "xl/workbook.xml";
    if (auto it = parts.find("_rels/.rels"); it != parts.end()) {
        Parse(rootRels, it->second, name);
        for (auto r : rootRels.document_element().children()) {
            if (EndsWith(r.attribute("Type").value(), "/officeDocument")) {
                workbookPart = Resolve("", r.attribute("Target").value());
                break;
            }
        }
    }
    if (!take(workbookPart, book->workbookXml) ||
        LocalName(book->workbookXml.document_element()) != "workbook")
        throw Unsupported(name);
    book->workbookPart = workbookPart;
    book->workbookRelsPart = RelsPartOf(workbookPart);
    if (!take(book->workbookRelsPart, book->workbookRels))
        throw Corrupt(name);

    auto wb = book->workbookXml.document_element();
    std::string_view d1904 = Child(wb, "workbookPr").attribute("date1904").value();
    book->date1904 = d1904 == "1" || d1904 == "true";

    std::string base = Folder(workbookPart);
    struct Rel {
        std::string type, target;
    };
    std::unordered_map<std::string, Rel> rels;
    for (auto r : book->workbookRels.document_element().children()) {
        if (std::string_view(r.attribute("TargetMode").value()) == "External")
            continue;
        rels[r.attribute("Id").value()] = {r.attribute("Type").value(),
                                           Resolve(base, r.attribute("Target").value())};
    }
    for (const auto& [id, rel] : rels) {
        if (EndsWith(rel.type, "/styles"))
            book->stylesPart = rel.target;
        else if (EndsWith(rel.type, "/sharedStrings"))
            book->sharedStringsPart = rel.target;
    }
    if (book->stylesPart.empty() || !take(book->stylesPart, book->styles)) {
        // A package without styles gets the blank workbook's, so that date formats can be added.
        book->stylesPart = base + "styles.xml";
        Parse(book->styles, BlankWorkbookParts({}).at("xl/styles.xml"), name);
        auto rel = book->workbookRels.document_element().append_child("Relationship");
        rel.append_attribute("Id") = "rIdKwoStyles";
        rel.append_attribute("Type") =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
        rel.append_attribute("Target") = "styles.xml";
        auto o = book->contentTypes.document_element().append_child("Override");
        o.append_attribute("PartName") = ("/" + book->stylesPart).c_str();
        o.append_attribute("ContentType") =
            "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
    }
    ReadStyles(*book);
    // The shared strings are read while the worksheets are parsed; the cells need both.
    std::future<void> strings;
    if (!book->sharedStringsPart.empty()) {
        auto it = parts.find(book->sharedStringsPart);
        if (it == parts.end()) {
            book->sharedStringsPart.clear();
        } else {
            strings = std::async(std::launch::async, [&book, text = std::move(it->second), name] {
                CheckSharedStringCount(text, name);
                Parse(book->sharedStrings, text, name);
                ReadSharedStrings(*book, name);
            });
            parts.erase(it);
        }
    }
    auto waitStrings = [&] {
        if (strings.valid())
            strings.get();  // rethrows the reader's failure
    };

    for (auto s : Child(wb, "sheets").children()) {
        auto rel = rels.find(Attr(s, "id").value());
        if (rel == rels.end() || !EndsWith(rel->second.type, "/worksheet"))
            continue;  // chart and dialog sheets hold no cells
        auto sheet = std::make_shared<Sheet>();
        sheet->name = s.attribute("name").value();
        sheet->relId = rel->first;
        sheet->part = rel->second.target;
        auto it = parts.find(sheet->part);
        if (it == parts.end())
            throw ExcelError(Msg("文件[%s]中工作表[%s]的内容缺失，文件已损坏。", {name, sheet->name}));
        std::string text = std::move(it->second);
        parts.erase(it);
        try {
            ParseWorksheet(*sheet, std::move(text), name);
        } catch (...) {
            if (strings.valid())
                strings.wait();
            throw;
        }
        book->sheets.push_back(std::move(sheet));
    }
    waitStrings();
    for (auto& sheet : book->sheets)
        ReadWorksheet(*book, *sheet, name);
    if (book->sheets.empty())
        throw ExcelError(Msg("文件[%s]中没有工作表。", {name}));
    book->parts = std::move(parts);
    return book;
}

}  // namespace kwo::xl
