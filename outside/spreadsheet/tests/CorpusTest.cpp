// Workbooks saved by spreadsheet programs over the years, each beside the values another reader reads
// in it (NAME.expected.tsv, described in test-data/README.md): the service must read the same.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {
namespace {

// The trailing slash matters, as file names are appended directly.
const std::string kData = std::string(KWO_SOURCE_DIR) + "/outside/spreadsheet/tests/test-data/";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, '\t'))
        out.push_back(f);
    // getline reports no empty field after a final tab, so it is added here. "a" followed by a tab
    // gives two fields; otherwise a row with an empty last column would come out too short for the
    // at() calls in ReadExpected.
    if (!line.empty() && line.back() == '\t')
        out.emplace_back();
    return out;
}

// Undoes the escapes of the value column: \t, \n and \x with two hex digits, so \x41 becomes A.
// Any other escaped character stands for itself, which covers the doubled backslash. A lone
// backslash at the end is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        if (c == 't')
            out += '\t';
        else if (c == 'n')
            out += '\n';
        else if (c == 'x' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

struct Expected {
    std::string load;  // "ok", or the other reader's failure
    struct Sheet {
        std::string name;
        int rows = 0, cols = 0;
        // A position missing from the map means the cell is expected to be empty.
        std::map<std::pair<int, int>, std::vector<std::string>>
            cells;  // (row, col) from 0 -> kind, value, serial
    };
    std::vector<Sheet> sheets;
};

// Reads the tab-separated lines in order. A #sheet line must come before the cells of its sheet,
// because at() throws for an unknown name. Missing columns throw as well, so a malformed file ends
// the test instead of being half read.
Expected ReadExpected(const std::string& path) {
    Expected e;
    std::ifstream in(path);
    std::string line;
    std::map<std::string, size_t> byName;
    while (std::getline(in, line)) {
        auto f = Fields(line);
        if (f.size() < 2)
            continue;  // the other reader's warnings
        if (f[0] == "#load") {
            e.load = f.at(1);
        } else if (f[0] == "#sheet") {
            // Keeps the index rather than a pointer, since adding further sheets may move the
            // vector's elements.
            byName[f.at(2)] = e.sheets.size();
            e.sheets.push_back({f.at(2), std::stoi(f.at(3)), std::stoi(f.at(4)), {}});
        } else if (f[0] != "#end") {
            // Rows and columns count from 1 in the file and from 0 here: row 3, column 2 is stored
            // under (2, 1). Field 5 is not used.
            auto& sheet = e.sheets.at(byName.at(f.at(0)));
            sheet.cells[{std::stoi(f.at(1)) - 1, std::stoi(f.at(2)) - 1}] = {f.at(3), Unescape(f.at(4)),
                                                                             f.at(6)};
        }
    }
    return e;
}

// The tolerance is absolute up to 1 and relative above it: values near 1000000 may differ by
// 0.001, values near 0 by 1e-9.
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// What differs between the cell and what the other reader read in it; empty when they agree.
std::string Differs(const ExcelCell& c, const std::vector<std::string>& want) {
    const std::string& kind = want[0];
    const std::string& value = want[1];
    // Stays false for a kind that no branch knows, so an unexpected word in the file is reported
    // as a difference. Dates are compared by serial if the file has one, otherwise by the first
    // ten characters of the text.
    bool same = false;
    if (kind == "text")
        same = c.kind == CellKind::Text && c.text == value;
    else if (kind == "number")
        same = c.kind == CellKind::Number && Near(c.number, std::stod(value));
    else if (kind == "boolean")
        same = c.kind == CellKind::Boolean && c.text == value;
    else if (kind == "error")
        same = c.kind == CellKind::Error && c.text == value;
    else if (kind == "date" && !want[2].empty())
        same = c.kind == CellKind::Date && Near(c.number, std::stod(want[2]));
    else if (kind == "date")  // the other reader of .xlsx gives no serial: the day is compared
        same = c.kind == CellKind::Date && c.text.substr(0, 10) == value.substr(0, 10);
    if (same)
        return {};
    return "wanted " + kind + " [" + value + "], read kind " + std::to_string(static_cast<int>(c.kind)) +
           " [" + c.text + "] " + std::to_string(c.number);
}

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, ReadsWhatTheOtherReaderReads) {
    const std::string file = GetParam();
    Expected want = ReadExpected(kData + file + ".expected.tsv");
    auto service = NewExcelService();
    bool loaded = service->LoadFromFile(kData + file);
    // Any other result stands for a workbook that needs a password: loading must fail with exactly
    // this message, and there are no cells to compare.
    if (want.load != "ok") {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(service->GetLastErrorText(),
                  "文件[" + kData + file + "]设置了打开密码，请先取消密码后再打开。");
        return;
    }
    ASSERT_TRUE(loaded) << service->GetLastErrorText();
    // Has to be fatal, because the loop below uses the expected index to fetch the service's
    // sheets.
    ASSERT_EQ(service->GetSheets()->GetCount(), static_cast<int>(want.sheets.size()));
    for (size_t s = 0; s < want.sheets.size(); ++s) {
        const auto& ws = want.sheets[s];
        auto sheet = SheetOf(*service, static_cast<int>(s));
        EXPECT_EQ(sheet->GetName(), ws.name);
        // Covers the larger extent of the two, so cells that only one side has are found. GetCell
        // may thus be asked for positions beyond the sheet's own size.
        int rows = std::max(sheet->GetRowCount(), ws.rows);
        int cols = std::max(sheet->GetColCount(), ws.cols);
        // Counts per sheet and ends both loops at ten differences, so one misread sheet does not
        // flood the log while later sheets are still checked.
        int wrong = 0;
        for (int r = 0; r < rows && wrong < 10; ++r) {
            for (int c = 0; c < cols && wrong < 10; ++c) {
                // GetCell takes the column first, whereas the map key has the row first.
                ExcelCell got = sheet->GetCell(c, r);
                auto it = ws.cells.find({r, c});
                std::string diff;
                if (it != ws.cells.end())
                    diff = Differs(got, it->second);
                else if (got.kind != CellKind::Empty)
                    diff = "wanted nothing, read [" + got.text + "]";
                if (!diff.empty()) {
                    ++wrong;
                    ADD_FAILURE() << ws.name << "!R" << r + 1 << "C" << c + 1 << ": " << diff;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, Corpus,
    ::testing::Values("12561-1.xls", "12843-1.xls", "15228.xls", "15573.xls", "25183.xls", "26100.xls",
                      "27272_2.xls", "29982.xls", "30540.xls", "34775.xls", "36947.xls", "39634.xls",
                      "3dFormulas.xls", "44235.xls", "44840.xls", "44891.xls", "46137.xls", "47251.xls",
                      "48968.xls", "49096.xls", "53984.xls", "64508.xlsx", "64667.xlsx",
                      "BOOK_in_capitals.xls", "BooleanFunctionsTestCaseData.xls", "DBCSSheetName.xls",
                      "DGet.xls", "MalformedSSTCount.xlsx", "SimpleChart.xls", "StringContinueRecords.xls",
                      "WORKBOOK_in_capitals.xls", "WithChart.xls", "WrongFormulaRecordType.xls",
                      "password.xls", "xor-encryption-abc.xls"),
    [](const ::testing::TestParamInfo<std::string>& param) {
        // GoogleTest rejects test names with characters such as '-' and '.', so 12561-1.xls
        // becomes 12561_1_xls. The names must also be unique, so two files may not differ in
        // punctuation alone.
        std::string name;
        for (char c : param.param)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace kwo::test
