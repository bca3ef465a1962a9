// Files that are not what they claim: each gives its message, and nothing of the caller's is lost.

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/ZipPackage.h"
#include "outside/spreadsheet/tests/TestFiles.h"

#include <zip.h>

#include <filesystem>

namespace kwo::test {
namespace {

// A zip holding the given entries, stored as they are.
std::string MakeZip(const TempFolder& dir, const std::string& name,
                    const std::map<std::string, std::string>& entries) {
    std::string path = dir.Path(name);
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [entry, data] : entries) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only when zip_close
        // writes the archive. The texts in `entries` must therefore stay alive and unchanged until
        // then, which the reference to the map gives. The map also means the entries go in by name
        // order, each name once.
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        zip_int64_t index = zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // Nothing is written to disk before this call, so the path is of use only after it.
    zip_close(za);
    return path;
}

// The workbook comes into being on disk at workbook_close, so a caller reads it only after this
// returns. Its bytes are the sound starting point from which a damaged file is cut.
std::string ValidXlsx(const TempFolder& dir) {
    std::string path = dir.Path("valid.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < 200; ++r)
        worksheet_write_string(ws, static_cast<lxw_row_t>(r), 0, "填充内容让压缩包大一些", nullptr);
    workbook_close(wb);
    return path;
}

// Only the workbook part is declared here. Packages using this list still load with a worksheet,
// shared strings and styles that it does not mention.
const char kTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>";
// The one sheet is tied to its part by r:id, which has to match an Id in the relationships below.
// Its name is what the message about a missing worksheet quotes.
const char kWorkbook[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"人员\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// Targets are relative to xl/, so rId1 leads to xl/worksheets/sheet1.xml. Both relationships stand
// even in packages that leave out the part itself, which is how the case of the lost worksheet is
// made.
const char kWorkbookRels[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
// A1 is entry 0 of the shared strings; B1 carries an error text as cached value without being
// typed as an error. PackageWith inserts before the closing sheetData and worksheet tags, so each
// must stay in this text exactly as spelled.
const char kSheet[] =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><f>1/0</f><v>#DIV/0!</v></c></row>"
    "</sheetData></worksheet>";

TEST(SpreadsheetBadInput, EachGivesItsMessage) {
    TempFolder dir;
    std::string valid = ReadFile(ValidXlsx(dir));
    std::string bigStrings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    bigStrings.reserve(xl::kMaxEntryBytes / 8);
    // The `<=` makes 4,000,001 entries, one past the 4,000,000 in the expected message. At five
    // bytes each that is about 20 MB of XML.
    for (size_t i = 0; i <= 4'000'000; ++i)
        bigStrings += "<si/>";
    bigStrings += "</sst>";

    // A case with a `path` uses that path as it stands and its `bytes` are never written; this
    // serves packages already built by MakeZip, a file that does not exist and the current folder.
    struct Case {
        std::string name;
        std::string bytes;  // written to `name` unless `path` is given
        std::string error;  // with %s for the path
        std::string path = {};
    };
    // The first bytes decide between two messages. Content that begins like a zip or a compound
    // file but cannot be read is damaged, while HTML or CSV text is an unsupported format,
    // whatever the extension says. The cut file still begins as a zip but has lost the central
    // directory, which a zip keeps at its end.
    std::vector<Case> cases = {
        {"截断.xlsx", valid.substr(0, valid.size() / 2), "文件[%s]已损坏或不是有效的Excel文件，无法读取。"},
        {"乱码.xlsx", "PK\x03\x04 this is not really a zip file at all",
         "文件[%s]已损坏或不是有效的Excel文件，无法读取。"},
        {"空文件.xlsx", "", "文件[%s]是空文件，无法读取。"},
        {"网页.xls", "<html><body><table><tr><td>1</td></tr></table></body></html>",
         "不支持文件[%s]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。"},
        {"表格.et", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(1024, '\0'),
         "文件[%s]已损坏或不是有效的Excel文件，无法读取。"},
        {"文本.csv", "姓名,收入\n张三,100\n",
         "不支持文件[%s]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。"},
        {"不存在.xlsx", "", "文件[%s]不存在。", "不存在.xlsx"},
        {"文件夹", "", "[%s]是一个文件夹，不是Excel文件。", "."},
    };
    // A zip that opens well but has no workbook part is reported as an unsupported format, not as
    // damaged.
    cases.push_back({"文档.xlsx", "",
                     "不支持文件[%s]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。",
                     MakeZip(dir, "文档.xlsx", {{"word/document.xml", "<document/>"}, {"mimetype", "x"}})});
    // The workbook lists the sheet and the relationship resolves, but the part is not in the
    // package, so the message can name the sheet.
    cases.push_back({"缺工作表.xlsx", "", "文件[%s]中工作表[人员]的内容缺失，文件已损坏。",
                     MakeZip(dir, "缺工作表.xlsx",
                             {{"[Content_Types].xml", kTypes},
                              {"xl/workbook.xml", kWorkbook},
                              {"xl/_rels/workbook.xml.rels", kWorkbookRels}})});
    // The worksheet stops inside the tag of a cell, so the zip is sound and only the XML parse can
    // fail.
    cases.push_back({"坏XML.xlsx", "", "文件[%s]已损坏或不是有效的Excel文件，无法读取。",
                     MakeZip(dir, "坏XML.xlsx",
                             {{"[Content_Types].xml", kTypes},
                              {"xl/workbook.xml", kWorkbook},
                              {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                              {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c"}})});
    cases.push_back({"共享字符串过多.xlsx", "", "文件[%s]的共享字符串超过4000000个，超出了可以读取的范围。",
                     MakeZip(dir, "共享字符串过多.xlsx",
                             {{"[Content_Types].xml", kTypes},
                              {"xl/workbook.xml", kWorkbook},
                              {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                              {"xl/sharedStrings.xml", bigStrings},
                              {"xl/worksheets/sheet1.xml", kSheet}})});

    // A document type could declare entities that expand without end: no part of a workbook has one.
    cases.push_back({"实体.xlsx", "", "文件[%s]已损坏或不是有效的Excel文件，无法读取。",
                     MakeZip(dir, "实体.xlsx",
                             {{"[Content_Types].xml", kTypes},
                              {"xl/workbook.xml", kWorkbook},
                              {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                              {"xl/worksheets/sheet1.xml",
                               "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                               "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t>"
                               "</is></c></row></sheetData></worksheet>"}})});

    // One service runs through all the cases, so each load also starts from what the failed load
    // before it left behind.
    auto service = NewExcelService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.path.empty() ? dir.Path(c.name) : c.path;
        if (c.path.empty())
            WriteFile(path, c.bytes);
        std::string before = ReadFile(path);
        // Puts a row into the current workbook first. Without it the check for zero rows after the
        // load would pass even if the failed load had left the old workbook in place.
        SheetOf(*service)->SetCellText(0, 0, "之前的内容");
        EXPECT_FALSE(service->LoadFromFile(path));
        std::string expected = c.error;
        // Each template holds one %s, and the two characters are replaced by the path. A template
        // without it would make replace throw, as find would return npos.
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(service->GetLastErrorText(), expected);
        // What is current afterwards is an empty workbook, never a part of the bad file.
        ASSERT_EQ(service->GetSheets()->GetCount(), 1);
        EXPECT_EQ(SheetOf(*service)->GetRowCount(), 0);
        EXPECT_EQ(ReadFile(path), before);
    }

    // An export whose template did not load must not save the empty workbook as if it were the form.
    std::string lastError = service->GetLastErrorText();
    std::string out = dir.Path("导出.xlsx");
    // Filling in a cell does not lift the refusal: the save still fails after this, and its
    // message is the load's error behind a prefix. That error was copied beforehand because the
    // failed save sets a new one.
    SheetOf(*service)->SetCellText(0, 0, "数据");
    EXPECT_FALSE(service->SaveToFile(out));
    EXPECT_EQ(service->GetLastErrorText(), "没有可保存的工作簿：" + lastError);
    EXPECT_FALSE(std::filesystem::exists(out));
    // Clear is what ends the refusal: the same save to the same path then succeeds.
    service->Clear();
    EXPECT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
}

TEST(SpreadsheetBadInput, OddButReadableContent) {
    TempFolder dir;
    // A formula whose cached result is an error, a shared string beyond the table, a cell without a
    // position, rows out of order, and no styles part at all.
    std::string sheet =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"3\"><c r=\"A3\"><v>3</v></c></row>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><f>1/0</f><v>#DIV/0!</v></c>"
        "<c r=\"C1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"D1\" "
        "t=\"s\"><v>99</v></c><c><v>5</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" "
        "t=\"inlineStr\"><is><r><t>富</t></r><r><t>文本</t></r><rPh><t>フ</t></rPh></is></c>"
        "<c r=\"B2\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c><c r=\"C2\" t=\"b\"><v>0</v></c></row>"
        "</sheetData></worksheet>";
    // The count attribute claims 999,999,999 strings where there is one, and the load must not
    // depend on it. The entry also has outer spaces to be kept and _x000D_, the escape for a
    // carriage return.
    std::string path =
        MakeZip(dir, "odd.xlsx",
                {{"[Content_Types].xml", kTypes},
                 {"xl/workbook.xml", kWorkbook},
                 {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                 {"xl/sharedStrings.xml",
                  "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                  "count=\"999999999\"><si><t xml:space=\"preserve\"> 名_x000D_称 </t></si></sst>"},
                 {"xl/worksheets/sheet1.xml", sheet}});
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
    auto s = SheetOf(*service);
    // Positions are column first, then row, both from 0: (2, 0) is C1 and (0, 2) is A3.
    EXPECT_EQ(s->GetCellText(0, 0), " 名\r称 ");
    EXPECT_EQ(s->GetCellText(1, 0), "");  // a number cell whose cached value is no number
    EXPECT_EQ(s->GetCellText(2, 0), "#DIV/0!");
    // C1 has the same formula and cached text as B1, but its t="e" makes it an error cell with a
    // text, where B1 reads as empty.
    EXPECT_EQ(s->GetCell(2, 0).kind, CellKind::Error);
    // D1 asks for string 99 of a table of one: the cell reads as empty and the load does not fail.
    EXPECT_EQ(s->GetCellText(3, 0), "");
    // The cell without a position follows D1, so it lands in the next column, as E1.
    EXPECT_EQ(s->GetCellText(4, 0), "5");
    // The two runs are joined, and the phonetic text inside rPh is left out.
    EXPECT_EQ(s->GetCellText(0, 1), "富文本");
    EXPECT_EQ(s->GetCellText(1, 1), "ab");
    EXPECT_EQ(s->GetCellFormula(1, 1), "\"a\"&\"b\"");
    EXPECT_EQ(s->GetCellText(2, 1), "FALSE");
    // Row 3 stands first in the XML, yet it is placed by its r attribute.
    EXPECT_EQ(s->GetCellText(0, 2), "3");
    EXPECT_EQ(s->GetRowCount(), 3);
    // Dates written into a package without styles get a format of their own.
    EXPECT_TRUE(s->SetCellDate(5, 5, *DateTime::FromParts(2024, 1, 2)));
    std::string out = dir.Path("odd-out.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out)) << back->GetLastErrorText();
    EXPECT_EQ(SheetOf(*back)->GetCellText(5, 5), "2024-01-02");
    EXPECT_EQ(SheetOf(*back)->GetCellText(0, 0), " 名\r称 ");
    EXPECT_EQ(SheetOf(*back)->GetCellText(0, 1), "富文本");
}

// Other programs write control characters and bytes of no UTF-8 raw into the XML. The workbook still
// reads, and each such cell keeps a mark the import refuses by its row and column.
TEST(SpreadsheetBadInput, TextsXmlCannotCarryAreReadWithTheirMark) {
    TempFolder dir;
    std::string path = MakeZip(
        dir, "raw.xlsx",
        {{"[Content_Types].xml", kTypes},
         {"xl/workbook.xml", kWorkbook},
         {"xl/_rels/workbook.xml.rels", kWorkbookRels},
         {"xl/sharedStrings.xml",
          "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>王\xff五</t></si>"
          "<si><t>赵六</t></si></sst>"},
         {"xl/worksheets/sheet1.xml",
          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
          "t=\"inlineStr\"><is><t>李\x01四</t></is></c>"
          "<c r=\"C1\" t=\"s\"><v>1</v></c></row></sheetData></worksheet>"}});
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
    auto s = SheetOf(*service);
    // The byte 0xFF occurs in no UTF-8 text, so it is replaced by U+FFFD. The \x01 in the next
    // cell is valid UTF-8 that XML 1.0 forbids, and it is kept as it is.
    EXPECT_EQ(s->GetCellText(0, 0), "王\uFFFD五");
    EXPECT_EQ(s->GetCellText(1, 0), "李\x01四");
    // The string after the bad one still has index 1, so repairing an entry must not drop it or
    // shift the table.
    EXPECT_EQ(s->GetCellText(2, 0), "赵六");
    // Saved again, the file is one that every reader takes.
    std::string out = dir.Path("raw-out.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out)) << back->GetLastErrorText();
    EXPECT_EQ(SheetOf(*back)->GetCellText(1, 0), "李\x01四");
    EXPECT_EQ(SheetOf(*back)->GetCellText(2, 0), "赵六");
}

TEST(SpreadsheetBadInput, DatesThatAreNone) {
    TempFolder dir;
    std::string path = dir.Path("dates.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    worksheet_write_number(ws, 0, 0, 0, date);                // day 0 of the 1900 system
    worksheet_write_number(ws, 0, 1, -5, date);               // negative
    worksheet_write_string(ws, 0, 2, "1899-05-01", nullptr);  // before 1900, as text
    worksheet_write_string(ws, 0, 3, "2024年1月1日", nullptr);
    workbook_close(wb);
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(path));
    auto s = SheetOf(*service);
    // A number in a date format that stands for no date shows as the plain number.
    EXPECT_EQ(s->GetCellText(0, 0), "0");
    EXPECT_EQ(s->GetCellText(1, 0), "-5");
    EXPECT_FALSE(s->GetCellDate(0, 0));
    // Each failed GetCellDate replaces the last error, so the text has to be checked before the
    // next failing call.
    EXPECT_EQ(service->GetLastErrorText(), "单元格[A1]的日期早于1900年或不是有效日期，无法识别。");
    EXPECT_FALSE(s->GetCellDate(1, 0));
    // The limit of 1900 holds for serial numbers only: a text in year-month-day form gives its
    // date even when it is earlier.
    EXPECT_EQ(s->GetCellDate(2, 0), DateTime::FromParts(1899, 5, 1));
    EXPECT_FALSE(s->GetCellDate(3, 0));
    EXPECT_EQ(service->GetLastErrorText(), "单元格[D1]的内容[2024年1月1日]不是有效的日期。");
    EXPECT_FALSE(s->GetCellDate(9, 9));  // empty: nothing, and no new error
    EXPECT_EQ(service->GetLastErrorText(), "单元格[D1]的内容[2024年1月1日]不是有效的日期。");
}

TEST(SpreadsheetBadInput, MissingSheetIndex) {
    auto service = NewExcelService();
    // Indexes count from 0 and a new service has one sheet, so 1 is the first index out of range.
    EXPECT_FALSE(service->GetSheets()->GetSheet(1));
    EXPECT_EQ(service->GetLastErrorText(), "工作表序号1超出范围（共1个工作表）。");
    EXPECT_FALSE(service->SetActiveSheet(-1));
    EXPECT_TRUE(service->SetActiveSheet(0));
    EXPECT_EQ(service->GetActiveSheet()->GetName(), "Sheet1");

    // A sheet taken before the workbook was dropped stays usable on its own.
    auto old = SheetOf(*service);
    service->Clear();
    EXPECT_TRUE(old->SetCellText(0, 0, "x"));
    // The write through the old sheet succeeds but does not show up in the workbook that Clear put
    // in its place.
    EXPECT_EQ(SheetOf(*service)->GetRowCount(), 0);
}

}  // namespace
}  // namespace kwo::test

namespace kwo::test {
namespace {

// A package of the parts above with `styles` as its styles part, `rows` after the worksheet's row and
// `extra` after its cells.
std::map<std::string, std::string> PackageWith(const std::string& styles, const std::string& extra = {},
                                               const std::string& rows = {}) {
    std::string sheet = kSheet;
    sheet.insert(sheet.find("</worksheet>"), extra);
    sheet.insert(sheet.find("</sheetData>"), rows);
    std::string rels = kWorkbookRels;
    // The shared relationships stop at rId2, so the styles part gets rId3. Without this link it
    // would be in the package but not tied to the workbook.
    rels.insert(rels.find("</Relationships>"),
                "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/styles\" Target=\"styles.xml\"/>");
    return {{"[Content_Types].xml", kTypes},
            {"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", rels},
            {"xl/worksheets/sheet1.xml", sheet},
            {"xl/sharedStrings.xml",
             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<si><t>张三</t></si></sst>"},
            {"xl/styles.xml", styles}};
}

std::string Repeat(const std::string& item, size_t times) {
    std::string out;
    out.reserve(item.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += item;
    return out;
}

std::string Styles(const std::string& cellXfs) {
    return "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cellXfs>" +
           cellXfs + "</cellXfs></styleSheet>";
}

TEST(SpreadsheetBadInput, PartsHeldAsDocumentsAreCountedFirst) {
    // Past the default: a styles part of two million entries and one, as a bomb's few hundred KB inflate.
    TempFolder dir;
    auto service = NewExcelService();
    // With the two enclosing elements this is just over the default cap of 2,000,000. MakeZip
    // stores it uncompressed, so the file here is about 10 MB.
    const std::string bomb = MakeZip(dir, "样式.xlsx", PackageWith(Styles(Repeat("<xf/>", 2'000'001))));
    EXPECT_FALSE(service->LoadFromFile(bomb));
    EXPECT_EQ(service->GetLastErrorText(),
              "文件过大：文件[" + bomb +
                  "]的[xl/styles.xml]部分含有超过2000000个元素和属性，超出了可以读取的范围。");
    EXPECT_EQ(service->GetSheets()->GetCount(), 1);

    // The cap is a setting, and counts elements and attributes of every part that becomes a document.
    setenv("KWO_XLSX_MAX_PART_NODES", "100", 1);
    struct Case {
        std::string name;
        std::map<std::string, std::string> parts;
        std::string part;  // the one refused; empty when the workbook is read
    };
    const std::string xf = "<xf numFmtId=\"0\"/>";  // two each
    // One such element counts 81, itself and 80 attributes, so it takes two, 162, to pass the cap
    // of 100. The quoted '>' must not be taken for the end of the tag. Repeated attribute names
    // are not well-formed XML, so getting the message about the cap shows that the count comes
    // before the parse.
    const std::string attributes = "<xf " + Repeat("a=\"1\" ", 40) + Repeat("b='>' ", 40) + "/>";
    // 45 xf elements with an attribute each make 90, which leaves room for the enclosing elements,
    // while 60 make 120. The 60 added rows hold 180 elements and still load, since cells fall
    // under a cap of their own; 60 mergeCell elements in the same part do not. The apostrophe in
    // the comment must not be read as an opening quote that swallows the elements after it.
    const std::vector<Case> cases = {
        {"styles under the cap", PackageWith(Styles(Repeat(xf, 45))), ""},
        {"styles over it", PackageWith(Styles(Repeat(xf, 60))), "xl/styles.xml"},
        {"attributes of one element", PackageWith(Styles(attributes + attributes)), "xl/styles.xml"},
        {"cells are the cell cap's", PackageWith(Styles(xf), "", Repeat("<row><c><v>1</v></c></row>", 60)),
         ""},
        {"the rest of a worksheet",
         PackageWith(Styles(xf), "<mergeCells>" + Repeat("<mergeCell ref=\"A1:B2\"/>", 60) + "</mergeCells>"),
         "xl/worksheets/sheet1.xml"},
        {"a comment does not hide what follows", PackageWith(Styles("<!-- it's -->" + Repeat(xf, 60))),
         "xl/styles.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same file, which MakeZip truncates, so no entries of the
        // previous case remain.
        const std::string path = MakeZip(dir, "parts.xlsx", c.parts);
        const bool loaded = service->LoadFromFile(path);
        if (c.part.empty()) {
            EXPECT_TRUE(loaded) << service->GetLastErrorText();
            EXPECT_EQ(SheetOf(*service)->GetCellText(0, 0), "张三");
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(service->GetLastErrorText(),
                      "文件过大：文件[" + path + "]的[" + c.part +
                          "]部分含有超过100个元素和属性，超出了可以读取的范围。");
        }
    }
    // The environment belongs to the whole process, so a cap left set would reach later tests. The
    // checks since setenv are EXPECT, not ASSERT, so a failed one still gets here.
    unsetenv("KWO_XLSX_MAX_PART_NODES");
}

TEST(SpreadsheetBadInput, TwoEntriesOfOnePartAreDamaged) {
    // A second entry of a name would be the one read, while other readers take the first: refused.
    TempFolder dir;
    auto service = NewExcelService();
    // Two ways to double a part: the very same name, and one that differs only in case, which
    // libzip accepts as another name.
    for (const std::string second : {"xl/workbook.xmZ", "XL/WORKBOOK.XML"}) {
        SCOPED_TRACE(second);
        auto parts = PackageWith(Styles("<xf/>"));
        // The 6 is the length in bytes of the sheet name, two characters of three bytes each in
        // UTF-8. The second workbook part thus differs from the first by its sheet name.
        parts[second] = std::string(kWorkbook).replace(std::string(kWorkbook).find("人员"), 6, "别的");
        std::string path = MakeZip(dir, "重复.xlsx", parts);
        std::string bytes = ReadFile(path);
        if (second.back() == 'Z') {  // libzip adds no name twice: the name is changed in its headers
            // The name stands in the entry's local header and again in the central directory, and
            // both are changed. One letter replaces another, so no offset moves, and the checksum
            // covers the data, not the name. Each change ends the match at `at`, so the search
            // moves on.
            for (size_t at = bytes.find(second); at != std::string::npos; at = bytes.find(second, at))
                bytes[at + second.size() - 1] = 'l';
            WriteFile(path, bytes);
        }
        EXPECT_FALSE(service->LoadFromFile(path));
        EXPECT_EQ(service->GetLastErrorText(), "文件[" + path + "]已损坏或不是有效的Excel文件，无法读取。");
    }
}

TEST(SpreadsheetBadInput, TooManyCellsIsTooLargeNotDamaged) {
    // 512 KB whose one sheet inflates to 250 MB of styled empty cells: refused before its document is
    // built, as too large.
    TempFolder dir;
    const std::string bomb = dir.Path("cells_bomb.xlsx");
    // The load works on a copy in the temporary folder, so the expected message holds that path
    // and the file in the source tree is left alone.
    std::filesystem::copy_file(
        std::filesystem::path(KWO_SOURCE_DIR) / "tests/fuzz/regressions/xlsx/cells_bomb.xlsx", bomb);
    auto service = NewExcelService();
    EXPECT_FALSE(service->LoadFromFile(bomb));
    EXPECT_EQ(service->GetLastErrorText(),
              "文件过大：文件[" + bomb + "]的单元格超过5000000个，超出了可以读取的范围。");

    // The cap is a setting and counts the cells of all sheets.
    const std::string small = dir.Path("两表.xlsx");
    lxw_workbook* wb = workbook_new(small.c_str());
    // Ten cells on each of two sheets make 20, while neither sheet alone comes near the caps set
    // below.
    for (int s = 0; s < 2; ++s) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < 10; ++r)
            worksheet_write_number(ws, static_cast<lxw_row_t>(r), 0, r, nullptr);
    }
    workbook_close(wb);
    setenv("KWO_XLSX_MAX_CELLS", "20", 1);
    EXPECT_TRUE(service->LoadFromFile(small)) << service->GetLastErrorText();
    // A cap of 20 takes exactly 20 cells and 19 refuses them, so the limit itself is still
    // allowed. The same service sees both values, so the setting is read anew for each load.
    setenv("KWO_XLSX_MAX_CELLS", "19", 1);
    EXPECT_FALSE(service->LoadFromFile(small));
    // rfind from position 0 gives 0 only when the message begins with this text, so the rest of
    // the wording is left open.
    EXPECT_EQ(service->GetLastErrorText().rfind("文件过大", 0), 0u) << service->GetLastErrorText();
    unsetenv("KWO_XLSX_MAX_CELLS");
}

}  // namespace
}  // namespace kwo::test
