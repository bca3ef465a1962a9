/*
 * Tests the filter values of TQueryCondition: what a new condition holds, what ResetCondition
 * restores, and which filters can be reached by property name. ExpectNoFilter is the shared check
 * for the neutral state, used on both a new and a reset condition.
 */
#include <gtest/gtest.h>

#include "framework/records/QueryCondition.h"

namespace {

using kwo::Ref;

// The neutral value differs by field: empty text, false, -1, 255, the text "-1", or the range 0 to
// 300. LBBH is left out because the reset does not restore it.
void ExpectNoFilter(kwo::IQueryCondition* q) {
    for (const std::string& text :
         {q->GetGH(), q->GetGH_Q(), q->GetGH_Z(), q->GetXM(), q->GetZZLX(), q->GetZZHM(), q->GetGJ(),
          q->GetTag(), q->GetGXSJ_Q(), q->GetGXSJ_Z(), q->GetNSRSBH()})
        EXPECT_EQ(text, "");
    EXPECT_FALSE(q->GetPreciseQuery());
    EXPECT_EQ(q->GetNSRZT(), -1);
    EXPECT_EQ(q->GetSFGY(), -1);
    EXPECT_EQ(q->GetXB(), -1);
    EXPECT_EQ(q->GetSFJCLSGL(), 255);
    EXPECT_EQ(q->GetSFGDTZZ(), 255);
    EXPECT_EQ(q->GetOtherFlag(), 255);
    EXPECT_EQ(q->GetSFWJR(), 255);
    EXPECT_EQ(q->GetAGE_Q(), 0);
    EXPECT_EQ(q->GetAGE_Z(), 300);
    EXPECT_EQ(q->GetRZZT(), "-1");
    EXPECT_EQ(q->GetSBZT(), "-1");
}

TEST(QueryCondition, NewAndResetConditionsFilterNothing) {
    Ref<kwo::IQueryCondition> q(new kwo::TQueryCondition);
    ExpectNoFilter(q.get());
    EXPECT_EQ(q->GetLBBH(), "");

    // Changes fields with each kind of neutral value except the lower age bound, so the reset has
    // something to undo.
    q->SetGH("A01");
    q->SetXM("张");
    q->SetPreciseQuery(true);
    q->SetNSRZT(2);
    q->SetSFJCLSGL(1);
    q->SetSFWJR(0);
    q->SetOtherFlag(1);
    q->SetAGE_Z(60);
    q->SetRZZT("1");
    q->SetGXSJ_Q("2024-01-01");
    q->SetNSRSBH("91110000");
    q->SetLBBH("07");
    q->ResetCondition();
    ExpectNoFilter(q.get());
    EXPECT_EQ(q->GetLBBH(), "07");  // the category is not a filter the reset touches
}

TEST(QueryCondition, PublishesItsFiltersButNotTheByteFlags) {
    Ref<kwo::IQueryCondition> q(new kwo::TQueryCondition);
    ASSERT_TRUE(q->SetPropTextByName("GH_Q", "100"));
    EXPECT_EQ(q->GetGH_Q(), "100");
    EXPECT_EQ(q->GetGH(), "");
    ASSERT_TRUE(q->SetPropTextByName("PreciseQuery", "1"));
    EXPECT_TRUE(q->GetPreciseQuery());
    EXPECT_EQ(q->GetPropTextByName("AGE_Z"), "300");
    // These four are the fields whose neutral value is 255; they are reached through their own
    // getters and setters only.
    for (const char* hidden : {"SFJCLSGL", "SFGDTZZ", "OtherFlag", "SFWJR"})
        EXPECT_FALSE(q->PropExists(hidden)) << hidden;
    EXPECT_EQ(q->GetPropCount(), 20);
}

}  // namespace
