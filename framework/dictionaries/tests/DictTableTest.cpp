#include "framework/dictionaries/DictTable.h"

#include <gtest/gtest.h>

namespace kwo {
namespace {

TEST(DictTable, ReadsColumnsRowsAndLeftOutTrailingCells) {
    DictTable t = DictTable::Parse(
        "\xEF\xBB\xBF# note\r\n\n@columns\tcode\tname\tshort\r\n01\t甲\t\n02\t乙\n", "t.txt");
    ASSERT_EQ(t.RowCount(), 2u);
    EXPECT_EQ(t.Column("name"), 1);
    EXPECT_EQ(t.Column("missing"), -1);
    EXPECT_EQ(t.Cell(0, 0), "01");
    EXPECT_EQ(t.Cell(1, 1), "乙");
    EXPECT_EQ(t.Cell(1, 2), "");   // left out
    EXPECT_EQ(t.Cell(1, -1), "");  // a column the file lacks
    EXPECT_EQ(t.LineOf(1), 5);
}

TEST(DictTable, BadFilesFailWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"01\t甲\n", "t.txt]第1行格式错误：数据行之前没有@columns行"},
        {"@columns\tcode\n01\t甲\n", "t.txt]第2行格式错误：单元格多于列数"},
        {"@columns\tcode\n@columns\tcode\n", "第2行格式错误：重复的@columns行"},
        {"@title x\n", "第1行格式错误：未知的说明行"},
        {"# nothing\n", "t.txt]没有@columns行"},
        {"@columns\tcode\n", "t.txt]缺少列[name]"},
    };
    for (const Case& c : cases) {
        try {
            DictTable::Parse(c.text, "t.txt", {"code", "name"});
            ADD_FAILURE() << c.text;
        } catch (const DictLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DictTable, MissingFileFailsLoudly) {
    try {
        DictTable::Load("/nonexistent/SDXM.txt");
        FAIL();
    } catch (const DictLoadError& e) {
        EXPECT_STREQ(e.what(), "编码字典文件[/nonexistent/SDXM.txt]不存在或无法读取。");
    }
}

TEST(DictTable, LineListsPutCrLfBetweenAndReadAnyBreak) {
    EXPECT_EQ(JoinLines({"a", "b", "c"}), "a\r\nb\r\nc");
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(SplitLines("a\r\nb\nc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace kwo
