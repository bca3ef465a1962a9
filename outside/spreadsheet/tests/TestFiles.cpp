#include "outside/spreadsheet/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "outside/spreadsheet/ZipPackage.h"

namespace kwo::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwo-xl-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

TempFolder::~TempFolder() {
    if (std::getenv("KWO_KEEP_TEST_FILES"))  // to look at what a test wrote
        return;
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> ZipEntries(const std::string& path) {
    return xl::ReadZip(ReadFile(path), path);
}

Ref<IExcelSheet> SheetOf(IExcelService& service, int index) {
    auto sheets = service.GetSheets();
    EXPECT_TRUE(sheets);
    auto sheet = sheets ? sheets->GetSheet(index) : Ref<IExcelSheet>();
    EXPECT_TRUE(sheet) << service.GetLastErrorText();
    return sheet;
}

}  // namespace kwo::test
