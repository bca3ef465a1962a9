#include "outside/spreadsheet/XlsxReader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <future>
#include <system_error>
#include <unordered_map>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/SheetStream.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/WorkbookLimits.h"

namespace kwo::xl {
namespace {

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

ExcelError Unsupported(const std::string& name) {
    return ExcelError(Msg(xl::kUnreadFormatPattern, {name}));
}

void Parse(pugi::xml_document& doc, const std::string& text, const std::string& name,
           const std::string& part) {
    CheckPartNodes(text, name, part);
    if (!doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8) ||
        !doc.document_element())
        throw CorruptWorkbook(name);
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

}  // namespace

std::shared_ptr<Workbook> ReadPackage(std::map<std::string, std::string> parts, const std::string& name,
                                      int rowLimit) {
    auto book = std::make_shared<Workbook>();
    book->headOnly = rowLimit >= 0;
    auto take = [&](const std::string& part, pugi::xml_document& doc) {
        auto it = parts.find(part);
        if (it == parts.end())
            return false;
        Parse(doc, it->second, name, part);
        parts.erase(it);
        return true;
    };

    if (!take("[Content_Types].xml", book->contentTypes))
        throw Unsupported(name);
    pugi::xml_document rootRels;
    std::string workbookPart = "xl/workbook.xml";
    if (auto it = parts.find("_rels/.rels"); it != parts.end()) {
        Parse(rootRels, it->second, name, it->first);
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
        throw CorruptWorkbook(name);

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
        Parse(book->styles, BlankWorkbookParts({}).at("xl/styles.xml"), name, book->stylesPart);
        auto rel = book->workbookRels.document_element().append_child("Relationship");
        rel.append_attribute("Id") = "rIdKwoStyles";
        rel.append_attribute("Type") =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
        rel.append_attribute("Target") = "styles.xml";
        SetOverride(book->contentTypes, "/" + book->stylesPart,
                    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    }
    ReadStyles(*book);
    // The shared strings are read while the worksheets are streamed; the cells need both. A look at the
    // head reads only the texts its rows refer to, once they are read: a template's head needs a few
    // hundred of a large sheet's strings.
    std::future<void> strings;
    std::string headStrings;
    if (!book->sharedStringsPart.empty()) {
        auto it = parts.find(book->sharedStringsPart);
        if (it == parts.end()) {
            book->sharedStringsPart.clear();
        } else if (book->headOnly) {
            headStrings = std::move(it->second);
            parts.erase(it);
        } else {
            strings = std::async(std::launch::async, [&book, text = std::move(it->second), name]() mutable {
                StreamSharedStrings(*book, std::move(text), name);
            });
            parts.erase(it);
        }
    }

    size_t cellBudget = MaxWorkbookCells();
    std::vector<SheetTexts> own;
    try {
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
            StreamWorksheet(*book, *sheet, std::move(text), own.emplace_back(), name, cellBudget, rowLimit);
            book->sheets.push_back(std::move(sheet));
        }
    } catch (...) {
        if (strings.valid())
            strings.wait();  // the reader holds the workbook
        throw;
    }
    if (strings.valid())
        strings.get();  // rethrows the reader's failure
    if (book->headOnly && !book->sharedStringsPart.empty()) {
        size_t used = 0;
        for (const auto& sheet : book->sheets)
            used = std::max(used, SharedStringsUsed(*sheet));
        StreamSharedStrings(*book, std::move(headStrings), name, used);
    }
    for (size_t i = 0; i < book->sheets.size(); ++i)
        AdoptSheetTexts(*book, *book->sheets[i], own[i]);
    if (book->sheets.empty())
        throw ExcelError(Msg(xl::kNoSheetPattern, {name}));
    book->parts = std::move(parts);
    return book;
}

}  // namespace kwo::xl
