#pragma once
// Files for the spreadsheet tests: a private folder per test and small helpers around it.

#include <filesystem>
#include <map>
#include <string>

#include "outside/spreadsheet/ExcelServiceIntf.h"

namespace kwo::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  private:
    std::filesystem::path dir_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// The entries of a zip file (via the library's own reader).
std::map<std::string, std::string> ZipEntries(const std::string& path);

// Sheet `index` of the service's workbook; fails the test when it is missing.
Ref<IExcelSheet> SheetOf(IExcelService& service, int index = 0);

}  // namespace kwo::test
