#include <gtest/gtest.h>

#include <cstdint>

#include "framework/core/Amount.h"

using kwo::Amount;

namespace {

Amount A(const char* text) {
    return *Amount::Parse(text);
}

TEST(Amount, ParsesTheFormsPeopleType) {
    struct Case {
        const char* text;
        int64_t units;
    } cases[] = {
        {"0", 0},
        {"12", 120000},
        {"-0.01", -100},
        {"1,234.56", 12345600},
        {" 7.5 ", 75000},
        {"\xEF\xBF\xA5"
         "12.30",
         123000},
        {"+3", 30000},
        {".5", 5000},
        {"0.00005", 1},
        {"0.00004", 0},
        {"-0.00005", -1},
        {"99999999999999", 999999999999990000},
    };
    for (const auto& c : cases) {
        auto a = Amount::Parse(c.text);
        ASSERT_TRUE(a.has_value()) << c.text;
        EXPECT_EQ(a->Units(), c.units) << c.text;
    }
}

TEST(Amount, RefusesWhatIsNoNumber) {
    for (const char* text : {"", "  ", "abc", "1.2.3", "12a", "-", ".", "1e5", "123456789012345"}) {
        EXPECT_FALSE(Amount::Parse(text).has_value()) << text;
    }
}

TEST(Amount, RoundsHalfCentsAwayFromZero) {
    EXPECT_EQ(A("0.005").Round(2), A("0.01"));
    EXPECT_EQ(A("0.0049").Round(2), A("0.00"));
    EXPECT_EQ(A("-0.005").Round(2), A("-0.01"));
    EXPECT_EQ(A("2.675").Round(2), A("2.68"));  // where a double would give 2.67
    EXPECT_EQ(A("1234.5").Round(0), A("1235"));
    EXPECT_EQ(A("-2.5").Round(0), A("-3"));
    EXPECT_EQ(A("1.23456").Round(4), A("1.2346"));
    EXPECT_EQ(A("-12.30").Round(2), A("-12.3"));  // already at the digits asked for
    const Amount largest = Amount::FromUnits(INT64_MAX - INT64_MAX % 100);
    EXPECT_EQ(largest.Round(2), largest);
}

TEST(Amount, FormatsWithFixedDecimalsWhateverTheLocale) {
    EXPECT_EQ(A("0").Format(), "0.00");
    EXPECT_EQ(A("1234567.891").Format(), "1234567.89");
    EXPECT_EQ(A("0.005").Format(), "0.01");
    EXPECT_EQ(A("-0.004").Format(), "0.00");
    EXPECT_EQ(A("-12.5").Format(), "-12.50");
    EXPECT_EQ(A("3.14159").Format(4), "3.1416");
    EXPECT_EQ(A("7").Format(0), "7");
}

TEST(Amount, MultipliesByRatesWithoutFloatingError) {
    // 36,000 at 3% and a tax base at 10% less the quick deduction.
    EXPECT_EQ(A("36000") * A("0.03"), A("1080"));
    EXPECT_EQ(A("50000.15") * A("0.1") - A("2520"), A("2480.015"));
    EXPECT_EQ((A("50000.15") * A("0.1") - A("2520")).Round(2), A("2480.02"));
    EXPECT_EQ(A("10") / A("3"), A("3.3333"));
    EXPECT_EQ(A("20") / A("3"), A("6.6667"));
    EXPECT_EQ(A("1") / A("0"), A("0"));
    EXPECT_EQ(A("100") / 3, A("33.3333"));
}

}  // namespace
