/*
 * Checks how text is cut into lines and pieces, and how a line end is added. The functions differ
 * in what they leave out: NonEmptyLines, TrimmedLines and SplitText drop empty entries, while
 * LinesOf and PiecesOf keep them. Each table gives one input with the results expected of it.
 */
#include <gtest/gtest.h>

#include "framework/core/TextLines.h"

namespace {

TEST(TextLines, EveryLineBreakFormAndNoEmptyEntries) {
    using Lines = std::vector<std::string>;
    // A line ends at LF, and one CR before it goes with it. A CR that closes the text goes too:
    // "\n\r\n\r" yields nothing.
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

// A break ends a line and does not open another: "a\r\n\r\n" is two lines, "a" and an empty one,
// not three. TrimmedLines drops a line of blanks alone, since nothing is left of it after
// trimming.
TEST(TextLines, EveryLineKeptOrTrimmed) {
    using Views = std::vector<std::string_view>;
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Views every;
        Lines trimmed;
    } cases[] = {
        {"", {}, {}},
        {"\n", {""}, {}},
        {"a\n\nb", {"a", "", "b"}, {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}, {"a"}},
        {" a \t\r\n  \nb ", {" a \t", "  ", "b "}, {"a", "b"}},
        {"a\rb", {"a\rb"}, {"a\rb"}},
        {"[节]\r\n键=值", {"[节]", "键=值"}, {"[节]", "键=值"}},
    };
    for (const auto& c : cases) {
        // The result holds views and not strings, so the text must outlive it; here the table
        // keeps it.
        EXPECT_EQ(kwo::LinesOf(c.text), c.every) << c.text;
        EXPECT_EQ(kwo::TrimmedLines(c.text), c.trimmed) << c.text;
    }
}

// Unlike a line break, a separator at the end does leave an empty piece after it: "a;;b;c;" gives
// five pieces, of which SplitText keeps three. An empty text is one empty piece for PiecesOf and
// none for SplitText.
TEST(TextLines, PiecesBetweenSeparatorsWithOrWithoutTheEmptyOnes) {
    // SplitText leaves out the empty pieces that PiecesOf keeps.
    const struct {
        std::string text;
        char separator;
        std::vector<std::string> nonEmpty;
        std::vector<std::string_view> every;
    } cases[] = {
        {"", ';', {}, {""}},           {"a;;b;c;", ';', {"a", "b", "c"}, {"a", "", "b", "c", ""}},
        {";a", ';', {"a"}, {"", "a"}}, {"3.0.181", '.', {"3", "0", "181"}, {"3", "0", "181"}},
        {".", '.', {}, {"", ""}},
    };
    for (const auto& c : cases) {
        // SplitText takes its separator as a string, PiecesOf as a single character.
        EXPECT_EQ(kwo::SplitText(c.text, std::string(1, c.separator)), c.nonEmpty) << c.text;
        EXPECT_EQ(kwo::PiecesOf(c.text, c.separator), c.every) << c.text;
    }
    // A separator of more characters, and none.
    EXPECT_EQ(kwo::SplitText("a||b|c", "||"), (std::vector<std::string>{"a", "b|c"}));
    // An empty separator cuts nowhere, so the text comes back as one piece.
    EXPECT_EQ(kwo::SplitText("a;b", ""), (std::vector<std::string>{"a;b"}));
    EXPECT_TRUE(kwo::SplitText("", "").empty());
}

// Only the full CR LF counts as a line end: "a\n" receives another one and becomes "a\n\r\n".
TEST(TextLines, LineEndAddedOnlyWhenMissing) {
    EXPECT_EQ(kwo::WithLineEnd(""), "\r\n");
    EXPECT_EQ(kwo::WithLineEnd("a"), "a\r\n");
    EXPECT_EQ(kwo::WithLineEnd("a\n"), "a\n\r\n");
    EXPECT_EQ(kwo::WithLineEnd("a\r\n"), "a\r\n");
}

}  // namespace
