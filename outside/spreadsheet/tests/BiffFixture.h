#pragma once
// The smallest .xls files that libfreexl reads: a BIFF8 workbook stream in a compound file, made here
// because no program on the build machines writes the old format.

#include <string>
#include <variant>
#include <vector>

namespace kwo::test {

struct BiffDate {
    double serial;  // written with the built-in short date format
};

struct BiffCell {
    int row;
    int col;
    std::variant<double, std::string, BiffDate> value;
};

struct BiffSheet {
    std::string name;
    std::vector<BiffCell> cells;
};

// The bytes of an .xls file holding the sheets.
std::string MakeXls(const std::vector<BiffSheet>& sheets);

}  // namespace kwo::test
