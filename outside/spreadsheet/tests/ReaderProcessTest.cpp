// .xls workbooks are read by the reader program: a hostile workbook or a reader that misbehaves costs
// the client nothing but the damaged-file message.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/XlsProcess.h"
#include "outside/spreadsheet/testing/BiffFixture.h"
#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {
namespace {

namespace fs = std::filesystem;

std::string Damaged(const std::string& path) {
    return "文件[" + path + "]已损坏或不是有效的Excel文件，无法读取。";
}

TEST(SpreadsheetReaderProcess, CraftedXlsIsRefusedAndTheServiceGoesOn) {
    // Workbooks crafted against a BIFF parser (one overran a stack buffer of the library once used,
    // one made it leak): each is read or refused with a message naming it, and the client goes on.
    TempFolder dir;
    auto service = NewExcelService();
    const fs::path corpus = fs::path(KWO_SOURCE_DIR) / "tests/fuzz/corpus/xls";
    for (const char* name : {"xls-freexl-iconv.xls", "xls-freexl-iconv.min.xls", "leak-freexl.xls"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path(name);
        fs::copy_file(corpus / name, path);
        if (service->LoadFromFile(path))
            EXPECT_GT(service->GetSheets()->GetCount(), 0);
        else
            EXPECT_EQ(service->GetLastErrorText().rfind("文件[" + path + "]", 0), 0u)
                << service->GetLastErrorText();
    }
    const std::string good = dir.Path("好.xls");
    WriteFile(good, MakeXls({{"人员", {{0, 0, std::string("张三")}, {0, 1, 12.5}}}}));
    ASSERT_TRUE(service->LoadFromFile(good)) << service->GetLastErrorText();
    EXPECT_EQ(SheetOf(*service)->GetCellText(0, 0), "张三");
    EXPECT_EQ(SheetOf(*service)->GetCellText(1, 0), "12.5");
}

TEST(SpreadsheetReaderProcess, AReaderThatDiesHangsOrFloodsGivesTheDamagedMessage) {
    TempFolder dir;
    const std::string book = dir.Path("人员.xls");
    WriteFile(book, MakeXls({{"Sheet1", {{0, 0, 1.0}}}}));
    xl::ReaderLimits limits;
    limits.cpuSeconds = 1;
    limits.wallSeconds = 1;
    limits.outputBytes = 1 << 20;
    const struct {
        const char* what;
        const char* script;
    } cases[] = {
        {"crashes", "kill -SEGV $$"},
        {"fails", "exit 3"},
        {"spins", "while :; do :; done"},
        {"waits", "exec sleep 30"},
        {"floods", "exec cat /dev/zero"},
        {"sends half a frame", "printf 'B\\001\\000\\000\\000'"},
        {"sends no end", "printf 'B\\001\\000\\000\\000\\000S\\001\\000\\000\\000A'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reader = dir.Path("reader.sh");
        WriteFile(reader, std::string("#!/bin/sh\n") + c.script + "\n");
        ::chmod(reader.c_str(), 0700);
        try {
            xl::ReadXlsIsolated(book, ReadFile(book), "人员.xls", limits, reader);
            ADD_FAILURE() << "read";
        } catch (const xl::ExcelError& e) {
            EXPECT_EQ(std::string(e.what()), Damaged("人员.xls"));
        }
    }
    // The real reader under the shipped limits, which no load of the machine comes near: a workbook of
    // more cells than a workbook may hold is too large, as an .xlsx would be, and the workbook reads.
    const xl::ReaderLimits shipped;
    setenv("KWO_XLSX_MAX_CELLS", "0", 1);
    try {
        xl::ReadXlsIsolated(book, ReadFile(book), "人员.xls", shipped);
        ADD_FAILURE() << "read";
    } catch (const xl::ExcelError& e) {
        EXPECT_EQ(std::string(e.what()), "文件过大：文件[人员.xls]的单元格超过0个，超出了可以读取的范围。");
    }
    unsetenv("KWO_XLSX_MAX_CELLS");
    EXPECT_EQ(xl::ReadXlsIsolated(book, ReadFile(book), "人员.xls", shipped)->sheets.size(), 1u);
}

}  // namespace
}  // namespace kwo::test
