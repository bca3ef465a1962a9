#include "framework/dictionaries/RateTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kwo {
namespace {

Amount A(const char* text) {
    return *Amount::Parse(text);
}

RateTable Monthly() {
    return RateTable({{A("3000"), A("3"), A("0")},
                      {A("12000"), A("10"), A("210")},
                      {A("25000"), A("20"), A("1410")},
                      {std::nullopt, A("25"), A("2660")}});
}

// Kinds 1 and 2 measure the same bands by the tax at the bound and by the bound less that tax.
TEST(RateTable, BandKindsByTaxAndByAfterTaxIncomeFollowFromTheTaxableBounds) {
    const RateTable table = Monthly();
    struct Case {
        int kind;
        const char* amount;
        const char* rate;
    } cases[] = {
        {1, "90", "3"},     {1, "90.01", "10"},   {1, "990", "10"},   {1, "990.01", "20"},
        {2, "2910", "3"},   {2, "2910.01", "10"}, {2, "11010", "10"}, {2, "11010.01", "20"},
        {3, "3000", "3"},   {3, "3000.01", "10"}, {3, "0", "3"},      {3, "-5", "3"},
        {3, "99999", "25"},
    };
    for (const Case& c : cases) {
        const RateBand* band = table.Find(c.kind, A(c.amount));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->rate, A(c.rate)) << c.kind << " " << c.amount;
    }
    EXPECT_EQ(table.Find(0, A("1")), nullptr);
    EXPECT_EQ(table.Find(4, A("1")), nullptr);
}

TEST(RateTable, RefusesBoundsThatDoNotRiseOrABoundedLastBand) {
    EXPECT_THROW(RateTable({{A("100"), A("3"), A("0")}}), std::invalid_argument);
    EXPECT_THROW(
        RateTable({{A("100"), A("3"), A("0")}, {A("100"), A("10"), A("1")}, {std::nullopt, A("20"), A("2")}}),
        std::invalid_argument);
    EXPECT_THROW(RateTable(std::vector<RateBand>{}), std::invalid_argument);
}

}  // namespace
}  // namespace kwo
