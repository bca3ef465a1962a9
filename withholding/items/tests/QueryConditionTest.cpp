/*
 * Checks which values a query condition starts with and which of them its two resets restore. Both
 * bounds of the tax month come from the hub's current month, read when the condition is made or
 * reset and not followed in between.
 */
#include <gmock/gmock.h>

#include "withholding/items/tests/ItemsFixture.h"

namespace ykyj_test {
namespace {

using namespace kwo;

TEST_F(ItemsTest, NewConditionHoldsTheDeclarationMonthAndFiltersNothingElse) {
    Ref<IKWO_YKYJ_TaxQueryCondition> c(new TKWO_YKYJ_TaxQueryCondition);
    EXPECT_EQ(c->GetSDYF_Q(), "202406");
    EXPECT_EQ(c->GetSDYF_Z(), "202406");
    EXPECT_TRUE(c->GetQSRQ().IsNoDate());
    EXPECT_TRUE(c->GetZZRQ().IsNoDate());
    EXPECT_EQ(c->GetQSRQ().ToDayNumber(), -657434.0);
    EXPECT_EQ(c->GetSRE_Q(), A("-1"));
    EXPECT_EQ(c->GetSRE_Z(), A("-1"));
    EXPECT_EQ(c->GetSL(), A("-1"));
    EXPECT_EQ(c->GetAGE_Z(), 300);
    EXPECT_EQ(c->GetNSRZT(), -1);
    EXPECT_EQ(c->GetSFWJR(), 255);
    EXPECT_EQ(c->GetRZZT(), "-1");
    // As property text an amount shows two decimals, so the unset bound reads "-1.00" and not
    // "-1".
    EXPECT_EQ(c->GetPropTextByName("SRE_Q"), "-1.00");
    EXPECT_EQ(c->GetPropTextByName("SDYF_Z"), "202406");
}

TEST_F(ItemsTest, ResetsKeepWhatTheyShouldAndTakeTheMonthAnew) {
    Ref<IKWO_YKYJ_TaxQueryCondition> c(new TKWO_YKYJ_TaxQueryCondition);
    c->SetSDXM("0101");
    c->SetWYID("W1");
    c->SetLBBH("L1");
    c->SetNSRID("P1");
    c->SetGH("007");
    ASSERT_TRUE(c->SetPropTextByName("SRE_Q", "100"));
    ASSERT_TRUE(c->SetPropTextByName("QSRQ", "2024-06-01"));
    // This narrower reset keeps the item and the row id but clears the payee fields, the amounts
    // and the dates.
    c->ResetTaxCondition(false);
    EXPECT_EQ(c->GetSDXM(), "0101");
    EXPECT_EQ(c->GetWYID(), "W1");
    EXPECT_EQ(c->GetNSRID(), "");
    EXPECT_EQ(c->GetGH(), "");
    EXPECT_EQ(c->GetSRE_Q(), A("-1"));
    EXPECT_TRUE(c->GetQSRQ().IsNoDate());

    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202407", 0, nullptr));
    EXPECT_EQ(c->GetSDYF_Q(), "202406");  // not reset: the old bounds
    // The full reset clears the item as well, still keeps WYID and LBBH, and reads the month
    // again.
    c->ResetCondition();
    EXPECT_EQ(c->GetSDXM(), "");
    EXPECT_EQ(c->GetWYID(), "W1");
    EXPECT_EQ(c->GetLBBH(), "L1");
    EXPECT_EQ(c->GetSDYF_Q(), "202407");
    EXPECT_EQ(c->GetSDYF_Z(), "202407");
}

}  // namespace
}  // namespace ykyj_test
