// Reading workbooks as people have them: .xlsx from current programs, .xls from older ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/WorkbookHead.h"
#include "outside/spreadsheet/ZipPackage.h"
#include "outside/spreadsheet/testing/BiffFixture.h"
#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {
namespace {

TEST(SpreadsheetRead, XlsxWithMixedTypesAndDates) {
    TempFolder dir;
    std::string path = MakeMixedXlsx(dir);
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
    EXPECT_EQ(service->GetLastErrorText(), "");

    auto sheets = service->GetSheets();
    ASSERT_EQ(sheets->GetCount(), 2);
    EXPECT_EQ(sheets->Count(), 2);
    auto sheet = SheetOf(*service);
    EXPECT_EQ(sheet->GetName(), "人员");
    EXPECT_EQ(SheetOf(*service, 1)->GetName(), "说明");
    EXPECT_EQ(SheetOf(*service, 1)->GetCellText(0, 0), "第二页");

    EXPECT_EQ(sheet->GetRowCount(), 5);
    EXPECT_EQ(sheet->GetColCount(), 10);

    struct Case {
        int col, row;
        const char* text;
        CellKind kind;
    };
    const Case cases[] = {
        {0, 0, "姓名", CellKind::Text},
        {1, 1, "110101199001011234", CellKind::Text},
        {2, 1, "12345.67", CellKind::Number},
        {3, 1, "1990-01-01", CellKind::Date},
        {4, 1, "2020-03-15", CellKind::Date},
        {5, 1, "2023-12-31", CellKind::Date},
        {6, 1, "2024-05-06 07:08:09", CellKind::Date},
        {7, 1, "08:30:00", CellKind::Date},
        {8, 1, "TRUE", CellKind::Boolean},
        {9, 1, "24691.34", CellKind::Number},
        {2, 4, "0.3", CellKind::Number},
        {3, 4, "1985-07-08", CellKind::Text},
        {4, 4, "13800138000", CellKind::Number},
        {5, 4, "  带空格 ", CellKind::Text},
        {0, 2, "", CellKind::Empty},
        {20, 200, "", CellKind::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.col << "," << c.row);
        EXPECT_EQ(sheet->GetCellText(c.col, c.row), c.text);
        EXPECT_EQ(sheet->GetCell(c.col, c.row).kind, c.kind);
    }

    EXPECT_EQ(sheet->GetCellFormula(9, 1), "C2*2");
    EXPECT_TRUE(sheet->GetCell(9, 1).formula);
    EXPECT_EQ(sheet->GetCellNumber(2, 1), 12345.67);
    EXPECT_EQ(sheet->GetCellAmount(2, 1), Amount::Parse("12345.67"));
    EXPECT_FALSE(sheet->GetCellNumber(0, 1));

    EXPECT_EQ(sheet->GetCellDate(3, 1), DateTime::FromParts(1990, 1, 1));
    EXPECT_EQ(sheet->GetCellDate(6, 1), DateTime::FromParts(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(sheet->GetCellDate(3, 4), DateTime::FromParts(1985, 7, 8));  // text that is a date
    EXPECT_FALSE(sheet->GetCellDate(0, 1));
    EXPECT_EQ(service->GetLastErrorText(), "单元格[A2]的内容[张三]不是有效的日期。");

    EXPECT_FALSE(sheet->IsRowEmpty(1));
    EXPECT_TRUE(sheet->IsRowEmpty(2));  // formatted, no values
    EXPECT_TRUE(sheet->IsRowEmpty(3));  // blanks only
    EXPECT_TRUE(sheet->IsRowEmpty(100));

    // The cells are the sheet's and the sheet's cells, whichever way they are reached.
    auto cells = sheet->GetCells();
    EXPECT_EQ(cells->GetCellText(0, 4), "李四");
    EXPECT_EQ(cells->GetSheet()->GetName(), "人员");
    EXPECT_TRUE(Query<IExcelSheet>(cells));
}

TEST(SpreadsheetRead, XlsFromCompoundFile) {
    TempFolder dir;
    std::string path = dir.Path("旧版导入.xls");
    // 2021-06-30 is serial 44377; 1900-01-01 is 1; 1900-03-01 is 61 (after the nonexistent 29 February).
    WriteFile(path, MakeXls({
                        {"工资",
                         {{0, 0, std::string("姓名")},
                          {0, 1, std::string("收入")},
                          {0, 2, std::string("发放日期")},
                          {1, 0, std::string("王五")},
                          {1, 1, 8000.5},
                          {1, 2, BiffDate{44377}},
                          {2, 0, std::string("赵六")},
                          {2, 1, 100.0},
                          {2, 2, BiffDate{61}},
                          {3, 2, BiffDate{1}}}},
                        {"Sheet2", {{0, 0, std::string("x")}}},
                    }));
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
    ASSERT_EQ(service->GetSheets()->GetCount(), 2);
    auto sheet = SheetOf(*service);
    EXPECT_EQ(sheet->GetName(), "工资");
    EXPECT_EQ(sheet->GetRowCount(), 4);
    EXPECT_EQ(sheet->GetColCount(), 3);
    EXPECT_EQ(sheet->GetCellText(0, 1), "王五");
    EXPECT_EQ(sheet->GetCellText(1, 1), "8000.5");
    EXPECT_EQ(sheet->GetCellText(2, 1), "2021-06-30");
    EXPECT_EQ(sheet->GetCellText(2, 2), "1900-03-01");
    EXPECT_EQ(sheet->GetCellText(2, 3), "1900-01-01");
    EXPECT_EQ(sheet->GetCellDate(2, 1), DateTime::FromParts(2021, 6, 30));
    EXPECT_EQ(SheetOf(*service, 1)->GetCellText(0, 0), "x");

    // What came from .xls is written as .xlsx and reads back the same.
    std::string out = dir.Path("转换.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    auto again = NewExcelService();
    ASSERT_TRUE(again->LoadFromFile(out)) << again->GetLastErrorText();
    EXPECT_EQ(SheetOf(*again)->GetCellText(2, 1), "2021-06-30");
    EXPECT_EQ(SheetOf(*again)->GetCellText(0, 2), "赵六");
    EXPECT_EQ(SheetOf(*again, 1)->GetName(), "Sheet2");
}

// Rows and cells with gaps between them, written in any order: each place reads what was written
// there, every other place reads empty, before the save and after it.
TEST(SpreadsheetRead, SparseCellsReadAtTheirPlaces) {
    TempFolder dir;
    auto service = NewExcelService();
    service->NewWorkbook();
    auto sheet = SheetOf(*service);
    const std::pair<int, int> written[] = {{2, 7}, {0, 3}, {5, 3}, {1, 0}, {4, 1}, {0, 12}, {3, 3}, {6, 2}};
    auto textAt = [](int col, int row) { return std::to_string(col) + "/" + std::to_string(row); };
    for (const auto& [col, row] : written)
        ASSERT_TRUE(sheet->SetCellText(col, row, textAt(col, row)));
    auto expectEveryPlace = [&](IExcelSheet& s) {
        for (int row = 0; row < 15; ++row)
            for (int col = 0; col < 9; ++col) {
                const bool isWritten = std::find(std::begin(written), std::end(written),
                                                 std::pair{col, row}) != std::end(written);
                EXPECT_EQ(s.GetCellText(col, row), isWritten ? textAt(col, row) : "")
                    << "cell " << col << "," << row;
            }
    };
    expectEveryPlace(*sheet);
    const std::string out = dir.Path("稀疏.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out)) << back->GetLastErrorText();
    expectEveryPlace(*SheetOf(*back));
}

// A look at a workbook's head reads the rows before the limit as the whole read has them, and nothing
// after; such a workbook is never written, since it would lose the rest.
TEST(SpreadsheetRead, TheHeadOfAWorkbookIsItsFirstRows) {
    TempFolder dir;
    auto service = NewExcelService();
    service->NewWorkbook();
    auto sheet = SheetOf(*service);
    for (int row = 0; row < 40; row += 3)
        ASSERT_TRUE(sheet->SetCellText(row % 5, row, "第" + std::to_string(row) + "行"));
    const std::string path = dir.Path("开头.xlsx");
    ASSERT_TRUE(service->SaveToFile(path)) << service->GetLastErrorText();

    auto whole = NewExcelService();
    ASSERT_TRUE(whole->LoadFromFile(path)) << whole->GetLastErrorText();
    std::string error;
    auto head = NewWorkbookHead(path, 10, error);
    ASSERT_TRUE(head) << error;
    auto all = SheetOf(*whole), first = SheetOf(*head);
    EXPECT_EQ(all->GetRowCount(), 40);
    EXPECT_EQ(first->GetRowCount(), 10);
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(first->GetCellText(col, row), row < 10 ? all->GetCellText(col, row) : "")
                << "cell " << col << "," << row;

    EXPECT_FALSE(head->SaveToFile(dir.Path("另存.xlsx")));
    EXPECT_EQ(head->GetLastErrorText(), "工作簿只读取了开头的几行，不能保存。");
    ASSERT_TRUE(head->LoadFromFile(path)) << head->GetLastErrorText();
    EXPECT_EQ(SheetOf(*head)->GetRowCount(), 40);
    EXPECT_TRUE(head->SaveToFile(dir.Path("另存.xlsx"))) << head->GetLastErrorText();

    // A file that does not read gives the whole read's reason.
    EXPECT_FALSE(NewWorkbookHead(dir.Path("没有.xlsx"), 10, error));
    EXPECT_FALSE(whole->LoadFromFile(dir.Path("没有.xlsx")));
    EXPECT_EQ(error, whole->GetLastErrorText());
}

// The head reads only the shared strings its rows refer to, and gives them as the whole read does: the
// highest number the head refers to is read too; the rows past it, one referring beyond the table, are
// not the head's.
TEST(SpreadsheetRead, TheHeadOfAWorkbookTakesTheSharedStringsItsRowsReferTo) {
    TempFolder dir;
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string types =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>";
    const std::string workbook =
        "<workbook " + ns +
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"工资\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    std::string strings = "<sst " + ns + ">";
    for (int i = 0; i < 6; ++i)
        strings += "<si><t>文本" + std::to_string(i) + "</t></si>";
    strings += "</sst>";
    auto cell = [](const char* ref, int number) {
        return std::string("<c r=\"") + ref + "\" t=\"s\"><v>" + std::to_string(number) + "</v></c>";
    };
    const std::string sheet = "<worksheet " + ns + "><sheetData><row r=\"1\">" + cell("A1", 4) +
                              cell("B1", 0) + "</row><row r=\"2\">" + cell("A2", 2) + cell("B2", 1) +
                              "</row><row r=\"3\">" + cell("A3", 9) + cell("B3", 5) +
                              "</row></sheetData></worksheet>";
    const std::string path = dir.Path("共享字符串.xlsx");
    xl::WriteZip(path, {{"[Content_Types].xml", &types},
                        {"xl/workbook.xml", &workbook},
                        {"xl/_rels/workbook.xml.rels", &rels},
                        {"xl/sharedStrings.xml", &strings},
                        {"xl/worksheets/sheet1.xml", &sheet}});

    auto whole = NewExcelService();
    ASSERT_TRUE(whole->LoadFromFile(path)) << whole->GetLastErrorText();
    std::string error;
    auto head = NewWorkbookHead(path, 2, error);
    ASSERT_TRUE(head) << error;
    auto all = SheetOf(*whole), first = SheetOf(*head);
    const std::vector<std::vector<std::string>> expected = {
        {"文本4", "文本0"}, {"文本2", "文本1"}, {"", "文本5"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(all->GetCellText(col, row), expected[row][col]) << "cell " << col << "," << row;
            EXPECT_EQ(first->GetCellText(col, row), row < 2 ? expected[row][col] : "")
                << "cell " << col << "," << row;
        }
}

}  // namespace
}  // namespace kwo::test
