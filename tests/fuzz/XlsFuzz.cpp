// .xls workbooks as the reader program reads them, and the frames it sends back as the client takes
// them (the first byte chooses; a package frame holds a decrypted .xlsx).

#include "outside/spreadsheet/XlsProcess.h"
#include "outside/spreadsheet/XlsReader.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kwo::xl;
    if (size == 0)
        return 0;
    const std::string_view bytes = kwo::fuzz::Bytes(data, size);
    try {
        if (data[0] == 'B' || data[0] == 'R' || data[0] == 'P') {
            auto book = WorkbookFromFrames(bytes, "fuzz.xls");
            WorkbookFromFrames(WorkbookFrames(*book), "fuzz.xls");
        } else {
            const std::string path = kwo::fuzz::WriteScratch("fuzz.xls", bytes);
            if (auto package = OpenEncryptedPackage(std::string(bytes), "fuzz.xls")) {
                WorkbookFromFrames(PackageFrame(*package), "fuzz.xls");
                return 0;
            }
            auto book = ReadXls(path, std::string(bytes), "fuzz.xls");
            WorkbookFromFrames(WorkbookFrames(*book), "fuzz.xls");
        }
    } catch (const ExcelError&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
