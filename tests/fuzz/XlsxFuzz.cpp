// .xlsx workbooks: the package, its parts, and the workbook written again and read back.

#include "outside/spreadsheet/FileAccess.h"
#include "outside/spreadsheet/WorkbookWriter.h"
#include "outside/spreadsheet/XlsxReader.h"
#include "outside/spreadsheet/ZipPackage.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kwo::xl;
    const std::string bytes(kwo::fuzz::Bytes(data, size));
    try {
        auto book = ReadPackage(ReadZip(bytes, "fuzz.xlsx"), "fuzz.xlsx");
        const std::string saved = (kwo::fuzz::Scratch() / "saved.xlsx").string();
        SaveWorkbook(*book, saved);
        ReadPackage(ReadZip(ReadWholeFile(saved), saved), saved);
    } catch (const ExcelError&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
