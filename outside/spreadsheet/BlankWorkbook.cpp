/*
 * Builds the XML parts of a minimal .xlsx package in memory and returns them keyed by entry name.
 * In BlankWorkbookParts one loop over the sheet names grows three texts side by side (content
 * types, workbook relationships, sheet list) and adds a worksheet part for each name from
 * BlankWorksheetXml. The parts refer to each other by path and relationship id, so renaming a part
 * in one string needs the matching change in the others.
 */
#include "outside/spreadsheet/BlankWorkbook.h"

#include "framework/core/TextCodec.h"

namespace kwo::xl {
namespace {

constexpr char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// One font (the Chinese default face), the two fills every reader expects, one border, one format.
constexpr char kStyles[] =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"宋体\"/><family val=\"3\"/><charset val=\"134\"/>"
    "</font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"常规\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

}  // namespace

std::string BlankWorksheetXml(bool selected) {
    std::string s = kDecl;
    s += "<worksheet xmlns=\"";
    s += kMain;
    s += "\" xmlns:r=\"";
    s += kRelNs;
    s += "\"><dimension ref=\"A1\"/><sheetViews><sheetView ";
    // The attribute brings its own closing space, since workbookViewId follows it directly.
    if (selected)
        s += "tabSelected=\"1\" ";
    s +=
        "workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"13.5\"/><sheetData/>"
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "</worksheet>";
    return s;
}

std::map<std::string, std::string> BlankWorkbookParts(const std::vector<std::string>& sheetNames) {
    std::vector<std::string> names = sheetNames;
    // A workbook needs at least one sheet, so an empty list gets one named Sheet1.
    if (names.empty())
        names.push_back("Sheet1");
    std::map<std::string, std::string> parts;

    std::string types = kDecl;
    types +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    std::string rels = kDecl;
    rels += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::string sheets;
    for (size_t i = 0; i < names.size(); ++i) {
        // The number counts from 1 and ties the entries of a sheet together: the first has the
        // part sheet1.xml, the relationship rId1 and the sheetId 1.
        std::string n = std::to_string(i + 1);
        types +=
            "<Override PartName=\"/xl/worksheets/sheet" + n +
            ".xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelNs +
                "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        // Names land in an attribute, so they are escaped; the order of these elements is the
        // order of the tabs.
        sheets += "<sheet name=\"" + XmlEscape(names[i]) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        // Only the first sheet is marked as selected; with several marked, a spreadsheet program
        // would open them as a group.
        parts["xl/worksheets/sheet" + n + ".xml"] = BlankWorksheetXml(i == 0);
    }
    types += "</Types>";
    // Styles take the next free id after the sheets, rId4 when there are three, as ids must be
    // unique within one relationships part.
    rels += "<Relationship Id=\"rId" + std::to_string(names.size() + 1) + "\" Type=\"" + kRelNs +
            "/styles\" Target=\"styles.xml\"/></Relationships>";

    parts["[Content_Types].xml"] = types;
    // The way into the package: this relationship leads a reader to the workbook part. Its rId1
    // does not clash with the first sheet's, because ids count per relationships part.
    parts["_rels/.rels"] =
        std::string(kDecl) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        kRelNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    parts["xl/workbook.xml"] = std::string(kDecl) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelNs +
                               "\"><bookViews><workbookView/></bookViews><sheets>" + sheets +
                               "</sheets></workbook>";
    parts["xl/_rels/workbook.xml.rels"] = rels;
    parts["xl/styles.xml"] = std::string(kDecl) + kStyles;
    return parts;
}

}  // namespace kwo::xl
