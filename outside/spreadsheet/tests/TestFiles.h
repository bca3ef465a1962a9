#pragma once
// Files for the spreadsheet tests: a private folder per test and small helpers around it.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/services/ExcelServiceIntf.h"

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

// An import file with what users put in one (written by libxlsxwriter): texts, numbers, an integer too
// long for a double's general text, dates in several formats, a date-time, a time, a boolean, a
// formula, a formatted but empty row, and a second sheet.
std::string MakeMixedXlsx(const TempFolder& dir);

// Converts the files with LibreOffice (scripts/deps installs it) to `format` ("xls", "xlsx", "csv") in
// `outDir`, with a profile of its own in `profileDir`; false when it is missing or fails.
bool ConvertWithOffice(const std::vector<std::string>& files, const std::string& format,
                       const std::string& outDir, const std::string& profileDir);

// Sheet `index` of the service's workbook; fails the test when it is missing.
Ref<IExcelSheet> SheetOf(IExcelService& service, int index = 0);

}  // namespace kwo::test
