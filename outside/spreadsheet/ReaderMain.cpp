// xlsreader: reads the .xls workbook open on descriptor 3 and writes its cells to standard output in
// frames (docs/XlsReader.md). It is started by the spreadsheet service under resource limits; its one
// argument is the file's name as the user knows it, for the messages.

#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>

#include "framework/core/Paths.h"
#include "outside/spreadsheet/SheetTexts.h"
#include "outside/spreadsheet/XlsProcess.h"
#include "outside/spreadsheet/XlsReader.h"

namespace {

bool WriteAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    kwo::KeepFilesPrivate();
    using namespace kwo::xl;
    const std::string name = argc > 1 ? argv[1] : "";
    std::string bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(3, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    if (n < 0)
        return 2;
    try {
        // An encrypted .xlsx goes back as its package, which the client reads as any other .xlsx.
        if (const auto package = OpenEncryptedPackage(bytes, name))
            return WriteAll(PackageFrame(*package)) ? 0 : 2;
        const auto book = ReadXls("/proc/self/fd/3", bytes, name);
        return WriteAll(WorkbookFrames(*book)) ? 0 : 2;
    } catch (const ExcelError& e) {
        return WriteAll(RefusalFrame(e.what())) ? 0 : 2;
    } catch (const std::bad_alloc&) {
        return WriteAll(RefusalFrame(Msg(kwo::xl::kOutOfMemoryPattern, {name}))) ? 0 : 2;
    } catch (...) {
        return 1;
    }
}
