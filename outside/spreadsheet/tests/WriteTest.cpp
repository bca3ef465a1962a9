// Workbooks written from nothing (exports without a template) and the cell writes' limits.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "framework/core/TextCodec.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/tests/PackageCheck.h"
#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {
namespace {

// Fills a blank workbook through the typed setters, saves it and compares what a second service
// reads. Cell calls take the column first and then the row, both from zero, so (3, 1) is D2.
TEST(SpreadsheetWrite, NewWorkbookRoundTrip) {
    TempFolder dir;
    auto service = NewExcelService();
    service->Clear();
    service->NewWorkbook();
    // A new workbook already has one sheet, and that sheet has no rows until something is written.
    ASSERT_EQ(service->GetSheets()->GetCount(), 1);
    auto sheet = SheetOf(*service);
    EXPECT_EQ(sheet->GetRowCount(), 0);

    const char* heads[] = {"错误详情", "姓名", "收入额", "所属月份", "登记时间"};
    for (int c = 0; c < 5; ++c)
        sheet->SetCellText(c, 0, heads[c]);
    sheet->SetCellText(4, 3, "");  // sizes the sheet, as the exports do
    sheet->SetCellText(0, 1, "1、证照号码不正确;2、姓名为空;");
    sheet->SetCellText(1, 1, "张三 <&> \"引号\"");
    sheet->SetCellFloat(2, 1, 1234.5678);
    sheet->SetCellDate(3, 1, *DateTime::FromParts(2024, 2, 29));
    sheet->SetCellDate(4, 1, *DateTime::FromParts(2024, 2, 29, 13, 45, 6));
    sheet->SetCellNumber(2, 2, -0.01);
    // The value is 2^53 + 1, which no double can hold. It comes back as 9007199254740992, checked
    // at the end of the test.
    sheet->SetCellInteger(2, 3, 9007199254740993LL);  // beyond a double's exact integers: nearest
    sheet->SetCellText(1, 2, " 前后空格 ");
    // The .xlsx format writes control characters as _xHHHH_. Text that already looks like that,
    // such as _x0041_, must be escaped too, or it would come back as the letter A.
    sheet->SetCellText(1, 3, "第一行\n第二行\t\x01控制符 _x0041_");
    // The amount reads back as 250.5, so one whole unit of money is 10000 of these units.
    sheet->SetCellAmount(3, 3, Amount::FromUnits(2505000));
    for (int c = 0; c < 5; ++c)
        sheet->GetCells()->FitColumn(c);

    std::string out = dir.Path("导出.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    ExpectConsistentPackage(out);
    std::string xml = PartText(out, "xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find("<cols><col min=\"1\" max=\"1\" width="), std::string::npos);

    // A separate service is used, so nothing kept in the first one's memory can stand in for what
    // is in the file.
    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out)) << back->GetLastErrorText();
    auto s = SheetOf(*back);
    // The cells written span rows 0 to 3 and columns 0 to 4, which gives 4 rows and 5 columns.
    EXPECT_EQ(s->GetRowCount(), 4);
    EXPECT_EQ(s->GetColCount(), 5);
    EXPECT_EQ(s->GetCellText(1, 0), "姓名");
    EXPECT_EQ(s->GetCellText(0, 1), "1、证照号码不正确;2、姓名为空;");
    EXPECT_EQ(s->GetCellText(1, 1), "张三 <&> \"引号\"");
    // This is an exact comparison, so the digits in the file must give back the very same double.
    EXPECT_EQ(s->GetCellNumber(2, 1), 1234.5678);
    EXPECT_EQ(s->GetCellText(3, 1), "2024-02-29");
    EXPECT_EQ(s->GetCell(3, 1).kind, CellKind::Date);
    EXPECT_EQ(s->GetCellText(4, 1), "2024-02-29 13:45:06");
    EXPECT_EQ(s->GetCellDate(4, 1), DateTime::FromParts(2024, 2, 29, 13, 45, 6));
    EXPECT_EQ(s->GetCellText(2, 2), "-0.01");
    EXPECT_EQ(s->GetCellText(1, 2), " 前后空格 ");
    EXPECT_EQ(s->GetCellText(1, 3), "第一行\n第二行\t\x01控制符 _x0041_");
    EXPECT_EQ(s->GetCellText(3, 3), "250.5");
    EXPECT_EQ(s->GetCellNumber(2, 3), 9007199254740992.0);
}

// A template of several sheets starts from them, named and ordered as given, and keeps them when saved.
TEST(SpreadsheetWrite, NewWorkbookOfNamedSheets) {
    TempFolder dir;
    std::string error;
    // The third name contains characters that are markup in XML, so it has to be escaped in the
    // workbook part to survive the save.
    auto service = NewExcelService({"填写说明", "首页", "A&B <C>"}, error);
    ASSERT_TRUE(service) << error;
    ASSERT_EQ(service->GetSheets()->GetCount(), 3);
    EXPECT_EQ(service->GetActiveSheet()->GetName(), "填写说明");
    auto third = service->GetSheets()->GetSheet(2);
    EXPECT_EQ(third->GetName(), "A&B <C>");
    EXPECT_EQ(third->GetRowCount(), 0);
    third->SetCellText(1, 2, "序号");

    const std::string out = dir.Path("模板.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    ExpectConsistentPackage(out);
    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out)) << back->GetLastErrorText();
    ASSERT_EQ(back->GetSheets()->GetCount(), 3);
    EXPECT_EQ(back->GetSheets()->GetSheet(1)->GetName(), "首页");
    EXPECT_EQ(back->GetSheets()->GetSheet(2)->GetCellText(1, 2), "序号");
    // A sheet that was never written to is still saved, and it still has no rows when read back.
    EXPECT_EQ(back->GetSheets()->GetSheet(0)->GetRowCount(), 0);
}

TEST(SpreadsheetWrite, RefusedCellWrites) {
    auto service = NewExcelService();
    auto sheet = SheetOf(*service);
    struct Case {
        const char* what;
        bool ok;
        const char* error;
    };
    // 40000 characters are more than the 32767 that one cell may hold.
    std::string huge(40000, 'x');
    // The refused writes run while this array is being built, in the order listed, so the loop
    // below only looks at stored results. Positions in the messages count from one: column -1 is
    // reported as column 0, and row index 1048576, one past the last row, as row 1048577. The
    // empty date is refused by the 1900 limit because it prints as 0100-01-01.
    const Case cases[] = {
        {"date before 1900", sheet->SetCellDate(0, 0, *DateTime::FromParts(1899, 12, 31)),
         "日期[1899-12-31]早于1900年1月1日，无法写入单元格[A1]。"},
        {"empty date", sheet->SetCellDate(1, 0, DateTime::NoDate()),
         "日期[0100-01-01]早于1900年1月1日，无法写入单元格[B1]。"},
        {"not a number", sheet->SetCellValue(2, 0, std::nan("")), "写入单元格[C1]的数值无效。"},
        {"infinite", sheet->SetCellValue(2, 0, std::numeric_limits<double>::infinity()),
         "写入单元格[C1]的数值无效。"},
        {"text too long", sheet->SetCellText(3, 0, huge), "单元格[D1]的文本超过32767个字符，无法写入。"},
        {"negative column", sheet->SetCellText(-1, 0, "x"), "单元格位置（第0列，第1行）超出了工作表的范围。"},
        {"row beyond the sheet", sheet->SetCellText(0, 1048576, "x"),
         "单元格位置（第1列，第1048577行）超出了工作表的范围。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.ok);
    }
    // Each failure leaves its own text; the last one is what the service reports.
    EXPECT_EQ(service->GetLastErrorText(), cases[std::size(cases) - 1].error);
    // Two refusals are repeated on their own, since each one replaces the text that the previous
    // one left.
    EXPECT_FALSE(sheet->SetCellDate(0, 0, *DateTime::FromParts(1899, 12, 31)));
    EXPECT_EQ(service->GetLastErrorText(), cases[0].error);
    EXPECT_FALSE(sheet->SetCellText(3, 0, huge));
    EXPECT_EQ(service->GetLastErrorText(), cases[4].error);
    // A refused write must not enlarge the sheet either.
    EXPECT_EQ(sheet->GetRowCount(), 0) << "nothing was written";

    // Bytes that are no UTF-8 are replaced rather than making the file unreadable.
    EXPECT_TRUE(sheet->SetCellText(0, 0,
                                   "ab\xFF\xFE"
                                   "c"));
    // Each of the two bad bytes becomes its own U+FFFD, which is EF BF BD in UTF-8. The literal is
    // split so that the letter c is not taken as another hex digit of the escape.
    EXPECT_EQ(sheet->GetCellText(0, 0),
              "ab\xEF\xBF\xBD\xEF\xBF\xBD"
              "c");
    // The first day that is accepted, one day after the refused 1899-12-31.
    EXPECT_TRUE(sheet->SetCellDate(0, 1, *DateTime::FromParts(1900, 1, 1)));
    EXPECT_EQ(sheet->GetCellText(0, 1), "1900-01-01");
    // Writing empty text clears the cell: its kind becomes Empty, not Text with no characters.
    EXPECT_TRUE(sheet->SetCellText(0, 0, ""));
    EXPECT_EQ(sheet->GetCell(0, 0).kind, CellKind::Empty);
}

TEST(SpreadsheetWrite, TargetsThatCannotBeWritten) {
    TempFolder dir;
    auto service = NewExcelService();
    SheetOf(*service)->SetCellText(0, 0, "x");
    std::string source = dir.Path("来源.xlsx");
    ASSERT_TRUE(service->SaveToFile(source)) << service->GetLastErrorText();
    std::string sourceBytes = ReadFile(source);
    // Loading the saved file makes it the service's source, which is what the first case below
    // depends on.
    ASSERT_TRUE(service->LoadFromFile(source));
    // The workbook in memory now differs from the file, so an overwrite of the source would show
    // in its bytes.
    SheetOf(*service)->SetCellText(0, 0, "changed");

    std::string locked = dir.Path("打开中.xlsx");
    WriteFile(locked, "old");
    // LibreOffice marks an open document with a file of this name pattern beside it. The document
    // itself is not locked here.
    WriteFile(dir.Path(".~lock.打开中.xlsx#"), "someone,host");
    std::string held = dir.Path("占用.xlsx");
    WriteFile(held, "old");
    int fd = ::open(held.c_str(), O_RDWR);
    // The zeroed fields matter: start 0 with length 0 covers the whole file, and an open file
    // description lock requires a process id of 0.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // This kind of lock belongs to the open descriptor, so it conflicts with other opens in the
    // same process. A classic F_SETLK lock would not be noticed by a save made from this test.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);
    std::string readOnly = dir.Path("只读.xlsx");
    WriteFile(readOnly, "old");
    ::chmod(readOnly.c_str(), 0444);
    // Root may write to a file whatever its mode bits say, so the read-only case is added only for
    // other users.
    bool root = ::geteuid() == 0;

    struct Case {
        std::string path;
        std::string error;
    };
    std::vector<Case> cases = {
        {source, "不能覆盖正在读取的源文件[" + source + "]，请另选文件名保存。"},
        {locked, "文件[" + locked + "]已被其他程序打开，请关闭后重试。"},
        {held, "文件[" + held + "]已被其他程序打开，请关闭后重试。"},
        {dir.Path("旧格式.xls"),
         "只能保存为.xlsx格式的文件，请将文件[" + dir.Path("旧格式.xls") + "]的扩展名改为.xlsx。"},
        {dir.Path("没有/这个.xlsx"), "文件夹[" + dir.Path("没有") + "]不存在。"},
        {"", "未指定保存的文件名。"},
    };
    if (!root)
        cases.push_back({readOnly, "文件[" + readOnly + "]是只读文件或没有写入权限，无法保存。"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(service->SaveToFile(c.path));
        EXPECT_EQ(service->GetLastErrorText(), c.error);
    }
    ::close(fd);
    // Refused saves must leave the targets with their old bytes, without truncating them first.
    EXPECT_EQ(ReadFile(source), sourceBytes);
    EXPECT_EQ(ReadFile(locked), "old");
    EXPECT_EQ(ReadFile(held), "old");

    // Once the other program lets go, the same save succeeds and clears the error.
    ASSERT_TRUE(service->SaveToFile(held)) << service->GetLastErrorText();
    EXPECT_EQ(service->GetLastErrorText(), "");
}

// Another program opens what was written.
TEST(SpreadsheetWrite, AnotherProgramOpensTheFile) {
    TempFolder dir;
    auto service = NewExcelService();
    auto sheet = SheetOf(*service);
    sheet->SetCellText(0, 0, "姓名");
    sheet->SetCellValue(1, 0, 12.5);
    sheet->MergeCells(0, 1, 1, 2);
    std::string out = dir.Path("open.xlsx");
    ASSERT_TRUE(service->SaveToFile(out));
    // The empty name makes the output folder the test folder itself, and LibreOffice names the
    // result after the source's stem: open.csv.
    ASSERT_TRUE(ConvertWithOffice({out}, "csv", dir.Path(""), dir.Path("profile")))
        << "LibreOffice is missing or failed (scripts/deps installs it)";
    std::string csv = ReadFile(dir.Path("open.csv"));
    EXPECT_NE(csv.find("12.5"), std::string::npos) << csv;
}

}  // namespace
}  // namespace kwo::test

namespace kwo::test {
namespace {

TEST(SpreadsheetWrite, PartsNoRelationshipNamesAreReplacedNotWrittenTwice) {
    // One package holds a shared-strings part and the other a styles part that no relationship
    // references; the writer makes parts of those very names.
    TempFolder dir;
    const std::filesystem::path corpus = std::filesystem::path(KWO_SOURCE_DIR) / "tests/fuzz/corpus/xlsx";
    for (const char* name : {"unref_strings.xlsx", "roundtrip.xlsx"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path(name);
        // The test works on a copy, and saves under another name below because saving over the
        // source being read is refused.
        std::filesystem::copy_file(corpus / name, path);
        auto service = NewExcelService();
        ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
        // The text calls for the shared strings part, and the date for a number format in the
        // styles part, so between them the two writes touch both names.
        ASSERT_TRUE(SheetOf(*service)->SetCellText(0, 5, "新写入的内容"));
        ASSERT_TRUE(SheetOf(*service)->SetCellDate(1, 5, *DateTime::FromParts(2024, 3, 1)));
        const std::string saved = dir.Path(std::string("改后-") + name);
        ASSERT_TRUE(service->SaveToFile(saved)) << service->GetLastErrorText();

        auto again = NewExcelService();
        ASSERT_TRUE(again->LoadFromFile(saved)) << again->GetLastErrorText();
        EXPECT_EQ(SheetOf(*again)->GetCellText(0, 5), "新写入的内容");
        EXPECT_EQ(SheetOf(*again)->GetCellDate(1, 5), DateTime::FromParts(2024, 3, 1));
        int error = 0;
        // The entries are walked with libzip because ZipEntries returns a map, where two entries
        // of one name would collapse into one.
        zip_t* z = zip_open(saved.c_str(), ZIP_RDONLY, &error);
        ASSERT_NE(z, nullptr);
        std::set<std::string> seen;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            const std::string part = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
            // Part names in a package are compared without regard to case, so names that differ
            // only in case count as duplicates.
            EXPECT_TRUE(seen.insert(AsciiLower(part)).second) << part << " written twice";
        }
        // Closes the archive without writing anything back.
        zip_discard(z);
        const std::string types = ZipEntries(saved).at("[Content_Types].xml");
        // The closing quote belongs to the search text, so only a complete part name in an
        // attribute matches.
        for (const char* part : {"/xl/styles.xml\"", "/xl/sharedStrings.xml\""}) {
            const size_t first = types.find(part);
            // When the part is not named at all, first + 1 wraps round to 0 and the search finds
            // nothing again, so absence passes as well.
            EXPECT_EQ(types.find(part, first + 1), std::string::npos) << part << " named twice";
        }
    }
}

}  // namespace
}  // namespace kwo::test
