/*
 * Checks conversion between UTF-8 and GBK, lengths in both, and the small text helpers for case,
 * blanks and XML escaping. Conversions that cannot be done exactly must give no value at all, so
 * that a caller notices the loss instead of storing altered text.
 */
#include <gtest/gtest.h>

#include "framework/core/TextCodec.h"

namespace {

TEST(TextCodec, GbkRoundTripKeepsChineseText) {
    const std::string text = "代扣代缴 工资薪金所得 ABC-123 （全角）";
    auto gbk = kwo::Utf8ToGbk(text);
    ASSERT_TRUE(gbk);
    // Without this, a pair of conversions that did nothing would pass the round trip.
    EXPECT_NE(*gbk, text);
    EXPECT_EQ(gbk->substr(0, 2), "\xB4\xFA");  // 代
    auto back = kwo::GbkToUtf8(*gbk);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
    // In GBK each of the two Chinese characters takes two bytes and each letter one: 2 + 2 + 1 + 1
    // = 6. Utf8Length counts characters, hence 4.
    EXPECT_EQ(kwo::GbkLength("张三ab"), 6u);
    EXPECT_EQ(kwo::Utf8Length("张三ab"), 4u);
}

// Covers two kinds of refusal: valid characters for which GBK has no code, and bytes that are
// malformed in their own encoding. GbkLength refuses as the conversion does.
TEST(TextCodec, TextGbkCannotHoldIsAnErrorNotAQuestionMark) {
    EXPECT_FALSE(kwo::Utf8ToGbk("emoji \xF0\x9F\x98\x80"));
    EXPECT_FALSE(kwo::Utf8ToGbk("\xE1\x84\x80"));  // Hangul jamo, outside GBK
    EXPECT_FALSE(kwo::GbkLength("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(kwo::Utf8ToGbk("\xFF broken utf-8"));
    EXPECT_FALSE(kwo::GbkToUtf8("\x81"));  // a lead byte without its trail
}

TEST(TextCodec, CaseAndBlanksOfAsciiOnly) {
    // The bytes of 张 must pass untouched; changing case byte by byte beyond ASCII would damage the
    // character.
    EXPECT_EQ(kwo::AsciiUpper("nsrid张"), "NSRID张");
    EXPECT_TRUE(kwo::EqualsNoCase("NsrId", "NSRID"));
    EXPECT_FALSE(kwo::EqualsNoCase("NSRI", "NSRID"));
    EXPECT_EQ(kwo::Trim("  a b \r\n"), "a b");
    EXPECT_TRUE(kwo::IsValidUtf8("张三"));
    // The lead byte E5 announces three bytes, and only two are there.
    EXPECT_FALSE(kwo::IsValidUtf8("\xE5\xBC"));
}

// The third argument names the characters to replace. With "<&" the quotes and ">" stay as they
// are, although the same text with the full set has them replaced.
TEST(TextCodec, MarkupBecomesEntitiesAndEverythingElseStaysAsItIs) {
    struct Case {
        std::string_view text;
        std::string_view markup;
        std::string_view escaped;
    };
    for (const Case& c : {
             Case{"a<b & 'c' \"d\">", "&<>\"'", "a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;"},
             Case{"a<b & 'c' \"d\">", "<&", "a&lt;b &amp; 'c' \"d\">"},
             Case{"12345.67", "&<>\"'", "12345.67"},
             Case{"张<三>&", "&<>\"'", "张&lt;三&gt;&amp;"},
             Case{"<<>>", "<>", "&lt;&lt;&gt;&gt;"},
             Case{"", "&<>\"'", ""},
         }) {
        // The text already in the output must remain, as the function appends and does not
        // overwrite.
        std::string out = "head:";
        kwo::AppendXmlEscaped(out, c.text, c.markup);
        EXPECT_EQ(out, "head:" + std::string(c.escaped)) << c.text << " / " << c.markup;
    }
    EXPECT_EQ(kwo::XmlEscape("x>y"), "x&gt;y");
}

}  // namespace
