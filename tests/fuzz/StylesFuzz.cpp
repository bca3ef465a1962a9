// The styles part of an .xlsx: the bytes as the styles of a blank workbook with dated cells, read, given
// the date formats the cells need, written again and read back.

#include "outside/spreadsheet/BlankWorkbook.h"
#include "outside/spreadsheet/FileAccess.h"
#include "outside/spreadsheet/WorkbookWriter.h"
#include "outside/spreadsheet/XlsxReader.h"
#include "outside/spreadsheet/ZipPackage.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kwo::xl;
    auto parts = BlankWorkbookParts({"Sheet1"});
    parts["xl/styles.xml"] = std::string(kwo::fuzz::Bytes(data, size));
    try {
        auto book = ReadPackage(std::move(parts), "fuzz.xlsx");
        book->DateStyle(0, DateKind::Date);
        book->DateStyle(0, DateKind::DateTime);
        const std::string saved = (kwo::fuzz::Scratch() / "styles.xlsx").string();
        SaveWorkbook(*book, saved);
        ReadPackage(ReadZip(ReadWholeFile(saved), saved), saved);
    } catch (const ExcelError&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
