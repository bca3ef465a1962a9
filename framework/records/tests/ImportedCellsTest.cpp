// The workbook cells an imported row keeps: their text is the JSON array the JSON library writes for
// the row's entries, however the cells were packed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/records/ImportedCells.h"

namespace {

// The text the result view reads, as the JSON library writes it: one object per entry, keys in order.
std::string Expected(int sheetRow, const std::vector<std::string>& cells) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (size_t i = 0; i < cells.size(); ++i)
        out.push_back({{"ColId", i}, {"RowId", sheetRow}, {"Value", cells[i]}});
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST(ImportedCellsTest, TheTextIsTheLibrarysJsonOfEveryEntry) {
    struct Case {
        const char* what;
        int sheetRow;
        std::vector<std::string> cells;
    };
    const std::vector<Case> cases = {
        {"no entries", 3, {}},
        {"every cell empty", 0, {"", "", ""}},
        {"plain texts between empty ones", 99999, {"", "张三", "", "", "201", "8000.00", ""}},
        {"the last entry filled", 12, {"", "", "x"}},
        {"quotes, backslashes and controls", 4, {"a\"b", "c\\d", "\t\n\x01", "/"}},
        {"bytes of no UTF-8", 5, {"\xFF", "ab\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8"}},
        {"every length of UTF-8", 6, {"é", "中文", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD"}},
        {"a long text", 2000000, {std::string(70000, 'x'), ""}},
    };
    for (const Case& c : cases) {
        const kwo::ImportedCells cells(c.sheetRow, c.cells);
        EXPECT_FALSE(cells.Empty()) << c.what;
        EXPECT_EQ(cells.Text(), Expected(c.sheetRow, c.cells)) << c.what;
        const kwo::ImportedCells copy = cells;
        EXPECT_EQ(copy.Text(), cells.Text()) << c.what;
    }
}

TEST(ImportedCellsTest, ASetTextIsReadAsItWasSetAndAnEmptyOneKeepsNothing) {
    kwo::ImportedCells cells(7, std::vector<std::string>{"a", ""});
    cells.SetText("not JSON at all");
    EXPECT_EQ(cells.Text(), "not JSON at all");
    cells.SetText("C");  // the first byte is no marker of its own
    EXPECT_EQ(cells.Text(), "C");
    cells.SetText("");
    EXPECT_TRUE(cells.Empty());
    EXPECT_EQ(cells.Text(), "");
    EXPECT_TRUE(kwo::ImportedCells().Empty());
    EXPECT_EQ(kwo::ImportedCells().Text(), "");
}

}  // namespace
