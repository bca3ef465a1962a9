// The rounding rule of tax amounts, on the halves where a double would go wrong.

#include <gtest/gtest.h>

#include "framework/core/TaxRounding.h"
#include "testing/AmountPrint.h"

namespace {

using kwo::Amount;

Amount A(const char* text) {
    return *Amount::Parse(text);
}

TEST(TaxRounding, TaxOfRateIsExactAndRoundsHalfCentsAwayFromZero) {
    struct Case {
        const char* taxable;
        const char* rate;
        const char* quick;
        int64_t times;
        const char* tax;
    } cases[] = {
        {"1.5", "3", "0", 1, "0.05"},       // 0.045 (a double makes it 0.04499...)
        {"150.15", "10", "0", 1, "15.02"},  // 15.015
        {"0.5", "1", "0", 1, "0.01"},       // 0.005
        {"0.4999", "1", "0", 1, "0"},       // 0.004999
        {"3000", "3", "0", 1, "90"},        {"36012", "10", "0", 1, "3601.2"},
        {"50000", "10", "2520", 2, "4960"},                                 // (5000 - 2520) × 2
        {"3000", "3", "0", 4, "360"},       {"1000", "3", "2520", 1, "0"},  // below the quick deduction: 0
        {"-500", "3", "0", 1, "0"},         {"999999999.9999", "45", "181920", 1, "449818080"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kwo::TaxOfRate(A(c.taxable), A(c.rate), A(c.quick), c.times), A(c.tax))
            << c.taxable << " × " << c.rate;
    }
}

TEST(TaxRounding, RoundTaxAndShares) {
    EXPECT_EQ(kwo::RoundTax(A("0.005")), A("0.01"));
    EXPECT_EQ(kwo::RoundTax(A("-0.005")), A("-0.01"));
    EXPECT_EQ(kwo::RoundTax(A("0.0049")), A("0"));
    EXPECT_EQ(kwo::RoundTax(A("90.1")), A("90.1"));
    EXPECT_EQ(kwo::TaxShare(A("100.01"), A("6000"), A("10000")), A("60.01"));  // 60.006
    EXPECT_EQ(kwo::TaxShare(A("100.01"), A("4000"), A("10000")), A("40"));     // 40.004
    EXPECT_EQ(kwo::TaxShare(A("0.01"), A("1"), A("2")), A("0.01"));            // 0.005
    EXPECT_EQ(kwo::TaxShare(A("0.01"), A("1"), A("0")), A("0"));
    EXPECT_EQ(kwo::TaxShare(A("-0.01"), A("1"), A("2")), A("-0.01"));
}

TEST(TaxRounding, DivisionsRoundToFourDecimalsTiesToEven) {
    struct Case {
        const char* value;
        int64_t divisor;
        const char* result;
    } cases[] = {
        {"36000", 12, "3000"},  {"36012", 12, "3001"},   {"0.0002", 4, "0"},        {"0.0006", 4, "0.0002"},
        {"0.001", 4, "0.0002"}, {"0.0014", 4, "0.0004"}, {"-0.0006", 4, "-0.0002"}, {"-0.0002", 4, "0"},
        {"0.0001", 3, "0"},     {"0.0002", 3, "0.0001"}, {"100", 3, "33.3333"},     {"200", 3, "66.6667"},
        {"12000", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kwo::DivideEven(A(c.value), c.divisor), A(c.result)) << c.value << " ÷ " << c.divisor;
}

}  // namespace
