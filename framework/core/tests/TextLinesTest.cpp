#include <gtest/gtest.h>

#include "framework/core/TextLines.h"

namespace {

TEST(TextLines, EveryLineBreakFormAndNoEmptyEntries) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n\r\n\r", {}},
        {"a", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\n\r\nb\n", {"a", "b"}},
        {" a \r\n", {" a "}},  // blanks are the caller's
        {"a\rb\n", {"a\rb"}},  // a lone CR is no break
        {"a\r\r\n", {"a\r"}},  // only one CR goes with the break
        {"代扣\r\n代缴", {"代扣", "代缴"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kwo::NonEmptyLines(c.text), c.lines) << c.text;
}

TEST(TextLines, LineEndAddedOnlyWhenMissing) {
    EXPECT_EQ(kwo::WithLineEnd(""), "\r\n");
    EXPECT_EQ(kwo::WithLineEnd("a"), "a\r\n");
    EXPECT_EQ(kwo::WithLineEnd("a\n"), "a\n\r\n");
    EXPECT_EQ(kwo::WithLineEnd("a\r\n"), "a\r\n");
}

}  // namespace
