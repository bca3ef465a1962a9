#include <gtest/gtest.h>

#include "framework/module/SqlFormat.h"

namespace {

using kwo::Amount;
using kwo::FormatSQL;

TEST(FormatSQL, QuotesTextValuesSoThatNoValueChangesTheStatement) {
    EXPECT_EQ(FormatSQL("SELECT * FROM %s WHERE XM=%q AND KJYWRID=%d", {"KWO_YKYJ_GZXJB", "O'Brien", 7}),
              "SELECT * FROM KWO_YKYJ_GZXJB WHERE XM='O''Brien' AND KJYWRID=7");
    EXPECT_EQ(FormatSQL("DELETE FROM T WHERE ZZHM=%q", {"x' OR '1'='1"}),
              "DELETE FROM T WHERE ZZHM='x'' OR ''1''=''1'");
    EXPECT_EQ(FormatSQL("%q", {""}), "''");
    EXPECT_EQ(FormatSQL("%q", {"张三'"}), "'张三'''");
}

TEST(FormatSQL, FormatsNumbersWithTheirDecimalsAndWidths) {
    Amount a = *Amount::Parse("1234.565");
    struct Case {
        const char* format;
        kwo::SqlArg arg;
        const char* out;
    } cases[] = {
        {"%d", -12, "-12"},
        {"%f", a, "1234.57"},
        {"%.2f", a, "1234.57"},
        {"%16.2f", a, "         1234.57"},
        {"%16.4f", a, "       1234.5650"},
        {"%.2f", 0.125, "0.13"},
        {"%.2f", 3, "3.00"},
        {"100%%", 1, "100%"},
    };
    for (const auto& c : cases) {
        if (std::string(c.format) == "100%%") {
            EXPECT_EQ(FormatSQL(c.format, {}), c.out);
            continue;
        }
        EXPECT_EQ(FormatSQL(c.format, {c.arg}), c.out) << c.format;
    }
}

TEST(FormatSQL, AMismatchOfMarkersAndArgumentsThrows) {
    EXPECT_THROW(FormatSQL("%d %d", {1}), std::invalid_argument);
    EXPECT_THROW(FormatSQL("%d", {1, 2}), std::invalid_argument);
    EXPECT_THROW(FormatSQL("%d", {"1"}), std::invalid_argument);
    EXPECT_THROW(FormatSQL("%q", {1}), std::invalid_argument);
    EXPECT_THROW(FormatSQL("%f", {"1.5"}), std::invalid_argument);
    EXPECT_THROW(FormatSQL("%x", {1}), std::invalid_argument);
    EXPECT_THROW(FormatSQL("50%", {}), std::invalid_argument);
}

TEST(LikeAnywhere, TakesTheTextsOwnWildcardsLiterally) {
    EXPECT_EQ(kwo::LikeAnywhere(""), "%%");
    EXPECT_EQ(kwo::LikeAnywhere("张三"), "%张三%");
    EXPECT_EQ(kwo::LikeAnywhere("50_%"), "%50\\_\\%%");
    EXPECT_EQ(kwo::LikeAnywhere("a\\b"), "%a\\\\b%");
}

}  // namespace
