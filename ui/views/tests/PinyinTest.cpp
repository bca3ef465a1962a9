#include <gtest/gtest.h>

#include "framework/core/TextCodec.h"
#include "ui/views/ConverionPy.h"

namespace kwo::ui {
namespace {

std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8).value();
}

TEST(PinyinInitials, TellingRowsOfTheTables) {
    struct Row {
        unsigned code;
        const char* initials;
    };
    const Row rows[] = {{0xB0A1, "a"},  {0xB0A2, "ae"}, {0xB3A4, "cz"}, {0xB5A5, "dcs"}, {0xBDE2, "jx"},
                        {0xC9F2, "sc"}, {0xD0D0, "xh"}, {0xD4F8, "zc"}, {0xD5C5, "z"},   {0xD6D8, "zc"},
                        {0xF1FB, "tq"}, {0x8DEB, "d"},  {0x8140, "k"},  {0x87E5, "j"}};
    for (const Row& row : rows)
        EXPECT_EQ(GetPinyinInitials(static_cast<unsigned char>(row.code >> 8),
                                    static_cast<unsigned char>(row.code & 0xFF)),
                  row.initials)
            << std::hex << row.code;
}

TEST(PinyinInitials, BlankAndUncoveredCodes) {
    EXPECT_EQ(GetPinyinInitials(0xD7, 0xFA), " ");
    EXPECT_EQ(GetPinyinInitials(0xFD, 0xA0), " ");
    EXPECT_EQ(GetPinyinInitials(0xA3, 0xA8), "?");  // full-width "（"
}

TEST(PinyinInitials, CombinationLists) {
    struct Case {
        const char* text;
        const char* list;
    };
    const Case cases[] = {
        {"张三", "zs"},     {"长城", "cc,zc"},    {"重庆", "zq,cq"}, {"单行", "dx,cx,sx,dh,ch,sh"},
        {"A3号楼", "A3hl"}, {"张 三", "\"z s\""}, {"（", "?"},       {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPinyinInitialList(Gbk(c.text)), c.list) << c.text;
    // A lead byte at the very end stands for "?".
    EXPECT_EQ(GetPinyinInitialList(Gbk("张") + "\xB0"), "z?");
    // Embedded double quotes are doubled inside the quotes.
    EXPECT_EQ(GetPinyinInitialList("a\"b"), "\"a\"\"b\"");
}

TEST(PinyinInitials, PolyphonicNamesAreCapped) {
    // Ten characters of three readings each would give 59,049 keys.
    std::string name;
    for (int i = 0; i < 10; ++i)
        name += "单";
    auto keys = PinyinInitialsOf(name);
    EXPECT_EQ(keys.size(), kMaxPinyinCombinations);
    EXPECT_EQ(keys.front(), "dddddddddd");
}

}  // namespace
}  // namespace kwo::ui
