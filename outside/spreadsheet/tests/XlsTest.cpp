// Reading .xls workbooks: every kind of value a clerk sees in one, the texts of older files in their
// code pages, and compound files made to hurt the reader.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "framework/core/TextCodec.h"
#include "outside/spreadsheet/testing/BiffFixture.h"
#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {
namespace {

// The expected state of one cell. Row comes before column here, while the sheet's calls take the
// column first. The number is 1 or 0 for a boolean, the raw day count for a date, and 0 for texts
// and errors.
struct Want {
    int row, col;
    CellKind kind;
    std::string text;
    double number;
    bool formula;
};

// Checks only the cells listed; other cells on the sheet go unnoticed. The trace counts from one,
// so row 2, column 0 is shown as R3C1.
void ExpectCells(IExcelSheet& sheet, const std::vector<Want>& wants) {
    for (const Want& w : wants) {
        SCOPED_TRACE("R" + std::to_string(w.row + 1) + "C" + std::to_string(w.col + 1));
        ExcelCell c = sheet.GetCell(w.col, w.row);
        EXPECT_EQ(c.kind, w.kind);
        EXPECT_EQ(c.text, w.text);
        EXPECT_DOUBLE_EQ(c.number, w.number);
        EXPECT_EQ(c.formula, w.formula);
        // The text is asked for a second way, so GetCell and GetCellText must agree.
        EXPECT_EQ(sheet.GetCellText(w.col, w.row), w.text);
    }
}

// A workbook with a value of every kind, in either date system.
BiffBook EveryKind(bool date1904) {
    // The day numbers are the same for both date systems and only the flag differs, so every dated
    // cell reads 1462 days later under 1904: 44377 is 2021-06-30 or 2025-07-01.
    BiffBook book;
    book.date1904 = date1904;
    // Each cell is given as row, column, value. BiffFormula wraps the result that the formula had
    // when saved, so a cell can be a formula and still be a text, number, boolean, error or date.
    // The bare error numbers are BIFF codes: 0x07 reads as #DIV/0!, 0x2A as #N/A and 0x00 as
    // #NULL!. The second sheet adds Japanese and Korean text and a small negative number.
    book.sheets = {{"工资",
                    {
                        {0, 0, std::string("应发工资")},
                        {0, 1, 8000.5},
                        {0, 2, BiffFormula{1234.25}},
                        {0, 3, BiffFormula{std::string("合计：张三")}},
                        {0, 4, BiffFormula{BiffBool{true}}},
                        {0, 5, BiffFormula{BiffError{0x07}}},
                        {0, 6, BiffFormula{std::string()}},
                        {1, 0, BiffBool{false}},
                        {1, 1, BiffBool{true}},
                        {1, 2, BiffError{0x2A}},
                        {1, 3, BiffError{0x00}},
                        {2, 0, BiffDate{44377.75}},  // a short date keeps its time of day
                        {2, 1, BiffDate{44377.75, true}},
                        {2, 2, BiffDate{73110}},      // after 2100-02-28
                        {2, 3, BiffDate{0.5, true}},  // a time on no day (1900), or day 0 (1904)
                        {2, 4, BiffFormula{BiffDate{43000, true}}},
                    }},
                   {"其他", {{0, 0, std::string("日本語のテキスト、한국어")}, {3, 2, -0.000123}}}};
    return book;
}

// Reads the generated workbook under each date system, then saves it as .xlsx and expects the same
// cells again.
TEST(SpreadsheetXls, ValuesOfEveryKindKeepTheirKind) {
    TempFolder dir;
    for (bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904 ? "1904" : "1900");
        BiffBook book = EveryKind(date1904);
        std::string path = dir.Path(date1904 ? "1904.xls" : "1900.xls");
        WriteFile(path, MakeXls(book));
        auto service = NewExcelService();
        ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
        auto sheet = SheetOf(*service);
        // A time is shown only when the format has one and the day number has a fraction: 44377.75
        // without the time flag gives the date alone, and 43000 with it does too. Day 73110 is
        // 2100-03-01 because 2100 is no leap year. For 0.5 the 1900 system has no calendar day to
        // show and gives 12:00:00, while day 0 of the 1904 system is 1904-01-01. The formula with
        // an empty text result is Text, not Empty.
        std::vector<Want> wants = {
            {0, 0, CellKind::Text, "应发工资", 0, false},
            {0, 1, CellKind::Number, "8000.5", 8000.5, false},
            {0, 2, CellKind::Number, "1234.25", 1234.25, true},
            {0, 3, CellKind::Text, "合计：张三", 0, true},
            {0, 4, CellKind::Boolean, "TRUE", 1, true},
            {0, 5, CellKind::Error, "#DIV/0!", 0, true},
            {0, 6, CellKind::Text, "", 0, true},
            {1, 0, CellKind::Boolean, "FALSE", 0, false},
            {1, 1, CellKind::Boolean, "TRUE", 1, false},
            {1, 2, CellKind::Error, "#N/A", 0, false},
            {1, 3, CellKind::Error, "#NULL!", 0, false},
            {2, 0, CellKind::Date, date1904 ? "2025-07-01" : "2021-06-30", 44377.75, false},
            {2, 1, CellKind::Date, date1904 ? "2025-07-01 18:00:00" : "2021-06-30 18:00:00", 44377.75, false},
            {2, 2, CellKind::Date, date1904 ? "2104-03-02" : "2100-03-01", 73110, false},
            {2, 3, CellKind::Date, date1904 ? "1904-01-01 12:00:00" : "12:00:00", 0.5, false},
            {2, 4, CellKind::Date, date1904 ? "2021-09-23" : "2017-09-22", 43000, true},
        };
        ExpectCells(*sheet, wants);
        // Column 1, row 2 is the cell with 44377.75, where the fraction .75 is 18:00.
        EXPECT_EQ(sheet->GetCellDate(1, 2), date1904 ? DateTime::FromParts(2025, 7, 1, 18, 0, 0)
                                                     : DateTime::FromParts(2021, 6, 30, 18, 0, 0));
        EXPECT_EQ(sheet->GetCellFormula(2, 0), "");  // the text of an .xls formula is not read

        // Saved as .xlsx, the results stay what they were, as values.
        std::string out = dir.Path(date1904 ? "1904.xlsx" : "1900.xlsx");
        ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
        auto again = NewExcelService();
        ASSERT_TRUE(again->LoadFromFile(out)) << again->GetLastErrorText();
        // The formulas' own text was never read, so the saved file can hold only their results.
        // That flag is the one expectation that changes.
        for (Want& w : wants)
            w.formula = false;
        // Both the raw day numbers and the date texts must match again, so the saved workbook has
        // to keep its date system; converting to 1900 would change the numbers.
        ExpectCells(*SheetOf(*again), wants);
    }
}

TEST(SpreadsheetXls, CellsInAnyOrderTheLaterWins) {
    TempFolder dir;
    std::string path = dir.Path("order.xls");
    // Row 2 comes before row 0, column 1 before column 0, and row 0, column 1 is given twice: the
    // 3.0 must replace the 2.0.
    WriteFile(path, MakeXls({{"Sheet1",
                              {{2, 0, std::string("c")},
                               {0, 1, 2.0},
                               {0, 0, 1.0},
                               {0, 1, 3.0},
                               {2, 1, std::string("d")},
                               {1, 0, BiffBool{true}}}}}));
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
    auto sheet = SheetOf(*service);
    // The count follows from the highest row seen, not from the row of the last record.
    EXPECT_EQ(sheet->GetRowCount(), 3);
    ExpectCells(*sheet, {{0, 0, CellKind::Number, "1", 1, false},
                         {0, 1, CellKind::Number, "3", 3, false},
                         {1, 0, CellKind::Boolean, "TRUE", 1, false},
                         {2, 0, CellKind::Text, "c", 0, false},
                         {2, 1, CellKind::Text, "d", 0, false}});
}

// Every cell of the first workbook as the second: kind, text and number (dates by their text, since a
// program may count them in the other date system). `textResults` false leaves out the formulas with a
// text result.
void ExpectSameCells(IExcelService& want, IExcelService& got, bool textResults) {
    // A different number of sheets ends the comparison here, as the loop below would ask for
    // sheets that one side does not have.
    ASSERT_EQ(got.GetSheets()->GetCount(), want.GetSheets()->GetCount());
    for (int s = 0; s < want.GetSheets()->GetCount(); ++s) {
        auto a = SheetOf(want, s);
        auto b = SheetOf(got, s);
        SCOPED_TRACE(a->GetName());
        EXPECT_EQ(b->GetName(), a->GetName());
        // The larger size of the two is used, so a cell that only one workbook has is compared
        // with an empty one instead of being passed over.
        int rows = std::max(a->GetRowCount(), b->GetRowCount());
        int cols = std::max(a->GetColCount(), b->GetColCount());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                SCOPED_TRACE("R" + std::to_string(r + 1) + "C" + std::to_string(c + 1));
                ExcelCell x = a->GetCell(c, r);
                ExcelCell y = b->GetCell(c, r);
                // The test is on the expected cell, so a formula that should give text is skipped
                // whatever kind the other file has for it.
                if (!textResults && x.formula && x.kind == CellKind::Text)
                    continue;
                EXPECT_EQ(y.kind, x.kind);
                EXPECT_EQ(y.text, x.text);
                // The same day has different numbers in the two date systems (44377 in one is
                // 42915 in the other), so a date is judged by its kind and text alone.
                if (x.kind != CellKind::Date) {
                    EXPECT_DOUBLE_EQ(y.number, x.number);
                }
            }
        }
    }
}

// LibreOffice reads the files and writes them again as .xls and .xlsx: every value stays.
TEST(SpreadsheetXls, WhatLibreOfficeWritesReadsTheSame) {
    TempFolder dir;
    std::vector<std::string> sources;
    for (bool date1904 : {false, true}) {
        // The outputs are named after the source's stem and share a folder, so the stems must
        // differ or one result would overwrite another.
        std::string path = dir.Path(date1904 ? "every-1904.xls" : "every-1900.xls");
        WriteFile(path, MakeXls(EveryKind(date1904)));
        sources.push_back(path);
    }
    sources.push_back(MakeMixedXlsx(dir));
    for (const char* format : {"xls", "xlsx"}) {
        // Each format gets a folder of its own. Converting an .xls to .xls beside its source would
        // land on the source file itself.
        std::filesystem::create_directories(dir.Path(format));
        ASSERT_TRUE(ConvertWithOffice(sources, format, dir.Path(format), dir.Path("profile")))
            << "LibreOffice is missing or failed (scripts/deps installs it)";
    }
    for (const std::string& source : sources) {
        // The expected values are what this reader makes of the source, so the test compares two
        // readings and does not repeat the values.
        auto want = NewExcelService();
        ASSERT_TRUE(want->LoadFromFile(source)) << want->GetLastErrorText();
        for (const std::string format : {"xls", "xlsx"}) {
            std::string stem = std::filesystem::path(source).stem().string();
            // Rebuilds the name LibreOffice gives its output: the stem of the source with the new
            // extension, in the format's folder.
            std::string converted = dir.Path(format) + "/" + stem + "." + format;
            SCOPED_TRACE(converted);
            auto got = NewExcelService();
            ASSERT_TRUE(got->LoadFromFile(converted)) << got->GetLastErrorText();
            // LibreOffice writes to .xls a formula's text result only when it has calculated the
            // formula itself, which a conversion does not do: it writes 0 in its place.
            ExpectSameCells(*want, *got, std::string(format) == "xlsx");
        }
    }
}

// Worksheet files of BIFF2-4 (one sheet, no compound file), as the spreadsheet programs of then saved
// them: every value is read, and LibreOffice reads the same in them.
TEST(SpreadsheetXls, WorksheetFilesOfBiff2To4AreRead) {
    TempFolder dir;
    // These formats store texts as bytes in a code page, so the Chinese texts are converted to GBK
    // first, and code page 936 is passed along when the files are made.
    const std::vector<BiffCell> cells = {
        {0, 0, std::string("Name")},
        {0, 1, std::string("Amount")},
        {1, 0, *Utf8ToGbk("张三")},
        {1, 1, 12345.67},
        {2, 0, 100.0},
        {2, 1, BiffDate{44377}},
        {3, 0, BiffDate{44377.75, true}},
        {3, 1, BiffBool{true}},
        {4, 0, BiffError{0x07}},
        {4, 1, BiffFormula{2.5}},
        {5, 0, BiffFormula{*Utf8ToGbk("合计")}},
    };
    const std::vector<Want> wants = {
        {0, 0, CellKind::Text, "Name", 0, false},
        {1, 0, CellKind::Text, "张三", 0, false},
        {1, 1, CellKind::Number, "12345.67", 12345.67, false},
        {2, 0, CellKind::Number, "100", 100, false},
        {2, 1, CellKind::Date, "2021-06-30", 44377, false},
        {3, 0, CellKind::Date, "2021-06-30 18:00:00", 44377.75, false},
        {3, 1, CellKind::Boolean, "TRUE", 1, false},
        {4, 0, CellKind::Error, "#DIV/0!", 0, false},
        {4, 1, CellKind::Number, "2.5", 2.5, true},
        {5, 0, CellKind::Text, "合计", 0, true},
    };
    // One service loads all the files in turn, so each load must replace the previous workbook
    // completely; the sheet count of 1 checks that.
    auto service = NewExcelService();
    std::vector<std::string> files;
    for (int version : {2, 3, 4}) {
        SCOPED_TRACE("BIFF" + std::to_string(version));
        const std::string path = dir.Path("old-" + std::to_string(version) + ".xls");
        WriteFile(path, MakeOldXls(version, cells, 936));
        files.push_back(path);
        ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
        ASSERT_EQ(service->GetSheets()->GetCount(), 1);
        auto sheet = SheetOf(*service);
        // MakeOldXls is given no sheet name, and the sheet is expected to be called Sheet1 in all
        // three versions.
        EXPECT_EQ(sheet->GetName(), "Sheet1");
        EXPECT_EQ(sheet->GetRowCount(), 6);
        ExpectCells(*sheet, wants);
    }

    // All three files are converted in one run, and the results land beside the sources with the
    // extension .xlsx.
    ASSERT_TRUE(ConvertWithOffice(files, "xlsx", dir.Path(""), dir.Path("profile")))
        << "LibreOffice is missing or failed (scripts/deps installs it)";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        auto other = NewExcelService();
        const std::string converted = std::filesystem::path(file).replace_extension(".xlsx").string();
        ASSERT_TRUE(other->LoadFromFile(converted)) << other->GetLastErrorText();
        // The service still holds the last file it loaded, so the source is read again to compare
        // it with its own conversion.
        ASSERT_TRUE(service->LoadFromFile(file)) << service->GetLastErrorText();
        auto a = SheetOf(*service);
        auto b = SheetOf(*other);
        // Six rows by two columns cover every position in the cell list, including the one left
        // empty at row 5, column 1.
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 2; ++c) {
                SCOPED_TRACE("R" + std::to_string(r + 1) + "C" + std::to_string(c + 1));
                EXPECT_EQ(b->GetCell(c, r).kind, a->GetCell(c, r).kind);
                EXPECT_EQ(b->GetCellText(c, r), a->GetCellText(c, r));
            }
        }
    }

    // What stays refused: a workbook of BIFF4 (several sheets) and a chart of then.
    for (uint16_t kind : {0x0100, 0x0020}) {
        std::string bytes = MakeOldXls(4, cells);
        // The file starts with the BOF record: two bytes of record number, two of length, two of
        // version, then the kind of content at bytes 6 and 7, low byte first. 0x0100 is therefore
        // stored as 00 01, and 0x0020 as 20 00.
        bytes[6] = static_cast<char>(kind & 0xFF);
        bytes[7] = static_cast<char>(kind >> 8);
        const std::string path = dir.Path("old-kind.xls");
        WriteFile(path, bytes);
        // The rest of the file is still a readable worksheet, so the refusal must come from the
        // kind alone.
        EXPECT_FALSE(service->LoadFromFile(path));
        EXPECT_EQ(service->GetLastErrorText(),
                  "不支持文件[" + path + "]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。");
    }
}

// Texts in BIFF5 are bytes whose meaning depends on the workbook's code page. The byte E9 is é in
// 1252, and the pair A4 A4 is 中 in 950.
TEST(SpreadsheetXls, OlderFilesTextsInTheirCodePage) {
    TempFolder dir;
    struct Case {
        uint16_t codePage;
        std::string bytes;  // in the code page
        std::string text;   // as read
    };
    const std::vector<Case> cases = {
        {936, *Utf8ToGbk("工资表"), "工资表"},
        {950, "\xA4\xA4\xA4\xE5", "中文"},
        {1252, "Caf\xE9", "Café"},
        {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        BiffBook book;
        book.biff5 = true;
        book.codePage = c.codePage;
        // BIFF5 workbooks keep their data in a stream called Book, where BIFF8 uses Workbook.
        book.streamName = "Book";
        // The same bytes serve as sheet name, cell text and formula result, so each of these three
        // places must apply the code page.
        book.sheets = {{c.bytes, {{0, 0, c.bytes}, {1, 0, 12.5}, {2, 0, BiffFormula{c.bytes}}}}};
        std::string path = dir.Path("cp" + std::to_string(c.codePage) + ".xls");
        WriteFile(path, MakeXls(book));
        auto service = NewExcelService();
        ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
        auto sheet = SheetOf(*service);
        EXPECT_EQ(sheet->GetName(), c.text);
        ExpectCells(*sheet, {{0, 0, CellKind::Text, c.text, 0, false},
                             {1, 0, CellKind::Number, "12.5", 12.5, false},
                             {2, 0, CellKind::Text, c.text, 0, true}});
    }
}

// Little-endian 32-bit number at `at`.
void Set32(std::string& s, size_t at, uint32_t v) {
    // The lowest byte goes first, so 0x7FFFFFF0 is stored as F0 FF FF 7F. The four bytes must
    // already exist, as the string is not extended.
    for (int k = 0; k < 4; ++k)
        s[at + static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
}
uint32_t Get32(const std::string& s, size_t at) {
    // Starts from the highest byte and shifts it up. The cast to unsigned char matters where char
    // is signed: a byte such as F0 would otherwise be extended with one bits and spoil the bytes
    // above it.
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | static_cast<unsigned char>(s[at + static_cast<size_t>(k)]);
    return v;
}

// Breaks one thing at a time in a small valid file, so each refusal can be traced to that one
// change, and checks which message it gives.
TEST(SpreadsheetXls, CraftedFilesAreRefusedWithTheirMessage) {
    TempFolder dir;
    BiffBook plain;
    plain.sheets = {{"Sheet1", {{0, 0, 1.0}, {0, 1, std::string("x")}}}};
    const std::string valid = MakeXls(plain);
    // The fixture's layout: sector n at 512 * (n + 1); the allocation table is sector 0, the directory
    // sector 1, the workbook stream from sector 2.
    const size_t fat = 512, dirAt = 1024, stream = 1536;
    // Each change is applied to a fresh copy, so the cases never add up. The change functions
    // return nothing, which is what allows an ASSERT inside one of them.
    auto with = [&](auto change) {
        std::string b = valid;
        change(b);
        return b;
    };
    // The %s stands for the path and is filled in by the loop below; it is not used with a printf
    // function.
    const std::string corrupt = "文件[%s]已损坏或不是有效的Excel文件，无法读取。";
    const std::string password = "文件[%s]设置了打开密码，请先取消密码后再打开。";
    const std::string unsupported =
        "不支持文件[%s]的格式，请先用表格软件将它另存为.xls或.xlsx格式的文件后再打开。";

    BiffBook encrypted = plain;
    encrypted.filePass = true;
    BiffBook package = plain;  // an encrypted .xlsx keeps its package in a compound file
    package.otherStreams = {"EncryptionInfo", "EncryptedPackage"};
    // A sound compound file whose stream is not a workbook is reported as an unsupported format,
    // not as a damaged file.
    BiffBook document = plain;
    document.streamName = "WordDocument";

    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
    };
    // The chain loops when the table entry of sector 3 points back to sector 2, where the workbook
    // stream starts. Directory entries take 128 bytes, and offset 72 holds the right sibling, so
    // entry 1 becomes its own sibling. Sector 1 naming itself as its successor makes the directory
    // endless. Byte 30 of the header is the sector size as a power of two: 20 would mean sectors
    // of 1 MB instead of 512 bytes. The last case changes the low byte of the first record's
    // number, so the stream no longer starts with a BOF.
    const std::vector<Case> cases = {
        {"password", MakeXls(encrypted), password},
        {"encrypted package", MakeXls(package), password},
        {"no workbook stream", MakeXls(document), unsupported},
        {"chain loops", with([&](std::string& b) { Set32(b, fat + 4 * 3, 2); }), corrupt},
        {"directory loops", with([&](std::string& b) { Set32(b, dirAt + 128 + 72, 1); }), corrupt},
        {"directory chain loops", with([&](std::string& b) { Set32(b, fat + 4 * 1, 1); }), corrupt},
        {"odd sector size", with([&](std::string& b) { b[30] = 20; }), corrupt},
        {"header only", valid.substr(0, 512), corrupt},
        {"sheet beyond the stream", with([&](std::string& b) {
             // The pattern is the record number 0x0085 and the length 0x14, low bytes first. The
             // explicit length 4 is needed because the literal contains zero bytes. The search
             // starts at the stream, so a match in the header or directory cannot be taken for the
             // record.
             size_t at = b.find(std::string("\x85\x00\x14\x00", 4), stream);  // BOUNDSHEET of "Sheet1"
             ASSERT_NE(at, std::string::npos);
             // The four bytes after the record header give the position of the sheet within the
             // stream, here moved far past its end.
             Set32(b, at + 4, 0x7FFFFFF0);
         }),
         corrupt},
        {"no BOF", with([&](std::string& b) { b[stream] = 0x33; }), corrupt},
    };
    auto service = NewExcelService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.Path("crafted.xls");
        WriteFile(path, c.bytes);
        EXPECT_FALSE(service->LoadFromFile(path));
        std::string expected = c.error;
        // Only the first placeholder is replaced, and each of the messages has exactly one.
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(service->GetLastErrorText(), expected);
        // After a refused file the service still offers one sheet, so callers are not left without
        // a workbook.
        EXPECT_EQ(service->GetSheets()->GetCount(), 1);
    }

    // A stream claiming more bytes than the file holds is read as far as the file goes.
    std::string huge = with([&](std::string& b) { Set32(b, dirAt + 128 + 120, 0xFFFFFFF0); });
    std::string path = dir.Path("huge.xls");
    WriteFile(path, huge);
    // Unlike the cases above, this load must succeed: the size field is wrong, but the sectors and
    // records are intact.
    ASSERT_TRUE(service->LoadFromFile(path)) << service->GetLastErrorText();
    EXPECT_EQ(SheetOf(*service)->GetCellText(1, 0), "x");
    // Offset 116 of a directory entry is its first sector. The value 2 confirms that entry 1 is
    // the workbook stream, so the size changed at offset 120 was the right one.
    EXPECT_EQ(Get32(huge, dirAt + 128 + 116), 2u);
}

// No particular result is expected of a damaged file. It either loads, and then its cells can be
// read, or it is refused with a message; a crash or a hang is what would fail here.
TEST(SpreadsheetXls, DamagedCopiesOfRealWorkbooksNeverHurtTheReader) {
    TempFolder dir;
    const std::string data = std::string(KWO_SOURCE_DIR) + "/outside/spreadsheet/tests/test-data/";
    const char* env = std::getenv("KWO_XLS_MUTATIONS");
    // The default makes 150 damaged copies of each of the four files, 600 loads in all. The
    // variable allows a longer run; a value that is not a number gives 0 rounds.
    const int rounds = env ? std::atoi(env) : 150;
    // A fixed seed repeats the same damage on every run, so a failure can be reproduced. All files
    // draw from this one generator, so another number of rounds also changes the damage done to
    // every file after the first.
    std::mt19937 random(20261219);
    auto service = NewExcelService();
    for (const char* name :
         {"BooleanFunctionsTestCaseData.xls", "SimpleChart.xls", "53984.xls", "46137.xls"}) {
        const std::string original = ReadFile(data + name);
        for (int round = 0; round < rounds; ++round) {
            std::string bytes = original;
            // A few bytes changed anywhere, and now and then the end cut off.
            int changes = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < changes; ++i)
                bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
            // Every tenth round, starting with round 0, cuts the file to between 1 byte and its
            // full length, so it is never empty.
            if (round % 10 == 0)
                bytes.resize(random() % bytes.size() + 1);
            std::string path = dir.Path("damaged.xls");
            WriteFile(path, bytes);
            if (service->LoadFromFile(path)) {
                auto sheets = service->GetSheets();
                for (int s = 0; s < sheets->GetCount(); ++s) {
                    auto sheet = sheets->GetSheet(s);
                    // A damaged file may claim a very large number of rows, so the reading stops
                    // after 200 to keep the run short.
                    int rows = std::min(sheet->GetRowCount(), 200);
                    for (int r = 0; r < rows; ++r)
                        sheet->GetCellText(0, r);
                }
            } else {
                // Even an unforeseen kind of damage must leave a text that can be shown to the
                // user.
                EXPECT_FALSE(service->GetLastErrorText().empty());
            }
        }
    }
}

}  // namespace
}  // namespace kwo::test
