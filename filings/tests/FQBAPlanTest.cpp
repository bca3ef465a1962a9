// The figures the instalment row frames derive, and the payment plan read from a row, edited and
// written back.

#include <gtest/gtest.h>

#include "filings/FQBAPlan.h"
#include "filings/filingservice/FQBARecords.h"

namespace {

using kwo::Amount;

// For literals known to parse: the result is dereferenced at once, so text that is not an amount
// must not be passed.
Amount A(const char* text) {
    return *Amount::Parse(text);
}

TEST(FQBAFiguresTest, DerivedAmountsFollowTheKindsRules) {
    // (15.50 - 10.00) x 1000 = 5500.00.
    EXPECT_EQ(kwo::GPQQTaxableIncome(A("10.00"), A("15.50"), 1000), A("5500.00"));
    // The paid price is above the market price, and the negative difference of -4500.00 becomes
    // 0.00, which is still a result.
    EXPECT_EQ(kwo::GPQQTaxableIncome(A("20.00"), A("15.50"), 1000), A("0.00"));
    EXPECT_FALSE(kwo::GPQQTaxableIncome(A("10.00"), A("15.50"), 0)) << "a quantity of 0 leaves the field";
    // A price of zero gives no result at all, unlike the 0.00 above.
    EXPECT_FALSE(kwo::GPQQTaxableIncome(A("0"), A("15.50"), 1000));
    EXPECT_EQ(kwo::GQJLTaxablePrice(1500, A("3.20")), A("4800.00"));
    // Rates are passed as percentages: 12.5 of 1000000.00 is 125000.00, and 20 of that is
    // 25000.00.
    const Amount price = kwo::ZZGBTaxablePrice(A("12.5"), A("1000000.00"));
    EXPECT_EQ(price, A("125000.00"));
    EXPECT_EQ(kwo::ZZGBTax(price, A("20")), A("25000.00"));
}

TEST(FQBAPlanTest, LinesComeInYearOrderWithTheTotalLastAndTheTotalFollowsAnEdit) {
    kwo::Ref<kwo::IKWO_YHBA_FQBAItem> row = kwo::NewFQBAItem(kwo::fqbaGQJL);
    // Year 3 is set before year 1 and year 2 is left out, so the line order cannot come from the
    // order of setting.
    ASSERT_TRUE(row->SetPropTextByName("JXJNSJ_3", "2026-12-31"));
    ASSERT_TRUE(row->SetPropTextByName("JXJNSE_3", "300.00"));
    ASSERT_TRUE(row->SetPropTextByName("JXJNSJ_1", "2024-12-31"));
    ASSERT_TRUE(row->SetPropTextByName("JXJNSE_1", "100.00"));
    // Differs on purpose from 100.00 + 300.00, to tell a stored total from a computed one.
    ASSERT_TRUE(row->SetPropTextByName("YNSSDE", "999.00"));
    kwo::FQBAPlan plan;
    plan.Read(row.get());
    // Every plan property the row publishes has a line; the years without values stay empty.
    std::vector<std::string> years;
    for (const auto& line : plan.Lines())
        years.push_back(kwo::FQBAPlan::YearText(line));
    EXPECT_EQ(years, (std::vector<std::string>{"第1年", "第2年", "第3年", "第4年", "第5年", "合计"}));
    EXPECT_EQ(plan.Lines().front().amount, A("100.00"));
    EXPECT_EQ(plan.Lines().back().amount, A("999.00")) << "the stored tax shows in the total first";

    // Index 1 is year 2. The edit replaces the stored 999.00 by the sum 100.00 + 200.00 + 300.00.
    plan.SetAmount(1, A("200.00"));
    EXPECT_EQ(plan.Lines().back().amount, A("600.00"));
    EXPECT_FALSE(plan.SetDate(1, "2025-13-40"));
    EXPECT_TRUE(plan.Lines()[1].date.IsEmptyDate());
    EXPECT_TRUE(plan.SetDate(1, "2025-12-31"));
    // Empty text is accepted and clears year 3's date, while its amount stays.
    EXPECT_TRUE(plan.SetDate(2, ""));

    plan.Write(row.get());
    EXPECT_EQ(row->GetPropTextByName("JXJNSE_2"), "200.00");
    EXPECT_EQ(row->GetPropTextByName("JXJNSJ_2"), "2025-12-31");
    EXPECT_TRUE(std::get<kwo::DateTime>(row->GetPropValue(row->IndexOfProp("JXJNSJ_3"))).IsEmptyDate())
        << "a line without date is written without one";
    EXPECT_EQ(row->GetPropTextByName("YNSSDE"), "999.00") << "the total is shown, not stored";
}

}  // namespace
