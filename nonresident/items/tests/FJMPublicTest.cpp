// The month-count texts and the current months.

#include "declaring/rows/BusinessMonths.h"
#include "nonresident/items/tests/FJMFixture.h"

namespace fjm_test {
namespace {

TEST(FJMMonthCounts, ReadTheirTextsAndHoldToTheirRange) {
    const std::pair<const char*, int> cases[] = {
        {"12个月以上", 13}, {"5个月", 5}, {" 5个月 ", 5}, {"20个月", 13}, {"13", 13},    {"", 0},
        {"abc", 0},         {"-3", 0},    {"0个月", 0},   {"1个月", 1},   {"5 个月x", 0}};
    for (const auto& [text, count] : cases)
        EXPECT_EQ(kwo::MonthCountFromText(text), count) << text;
    EXPECT_EQ(kwo::MonthCountToText(0), "");
    EXPECT_EQ(kwo::MonthCountToText(-1), "");
    EXPECT_EQ(kwo::MonthCountToText(1), "1个月");
    EXPECT_EQ(kwo::MonthCountToText(12), "12个月");
    EXPECT_EQ(kwo::MonthCountToText(40), "12个月以上");
    for (int n = 0; n <= 13; ++n)
        EXPECT_EQ(kwo::MonthCountFromText(kwo::MonthCountToText(n)), n);
    EXPECT_EQ(kwo::IfThenFloat(true, 1.5, 2.5), 1.5);
    EXPECT_EQ(kwo::IfThenFloat(false, 1.5, 2.5), 2.5);
}

TEST_F(FJMTest, TheCurrentMonthsAreTheBusinessPeriods) {
    std::string sdyf, kjyf;
    kwo::FJMPublic().GetSDYF(sdyf);
    kwo::FJMPublic().GetKJYF(kjyf);
    EXPECT_EQ(sdyf, kMonth);
    EXPECT_EQ(kjyf, hub_->GetSystemBusinessInfo()->GetKJYF());
    EXPECT_EQ(kjyf.size(), 6u);
    std::string list;
    Ref<kwo::IKWO_FJM_TaxItemGPQQXQSR> equity =
        kwo::Query<kwo::IKWO_FJM_TaxItemGPQQXQSR>(kwo::NewFJMTaxItem(kwo::TFJMKind::GPQQXQSR));
    ASSERT_EQ(equity->GetGDYFSList(list), 0);
    EXPECT_EQ(list.rfind("－请选择－\r\n1个月\r\n2个月", 0), 0u);
    EXPECT_EQ(list.substr(list.size() - std::string("12个月\r\n12个月以上").size()), "12个月\r\n12个月以上");
    EXPECT_EQ(equity->GDYFSFromText("12个月以上"), 13);
}

}  // namespace
}  // namespace fjm_test
