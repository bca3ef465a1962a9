#include <gmock/gmock.h>

#include "hub/corehub/tests/CorehubFixture.h"

namespace {

using kwo::Ref;

class TResetCounter : public kwo::Implements<TResetCounter, kwo::IMonthResetListener> {
  public:
    void ReSet() override { ++count; }
    int count = 0;
};

class BusinessInfoTest : public CorehubTest {
  protected:
    void SetUp() override {
        CorehubTest::SetUp();
        CreateTables();
        SetAgent(7, "A007");
        info_ = hub_->GetSystemBusinessInfo();
        ASSERT_TRUE(info_);
    }
    void TearDown() override {
        info_ = nullptr;
        CorehubTest::TearDown();
    }
    Ref<kwo::ISystemBusinessInfo> info_;
};

TEST_F(BusinessInfoTest, TheMonthIsEmptyUntilItIsSetUp) {
    EXPECT_EQ(info_->GetSDYF(), "");
    EXPECT_EQ(info_->GetKJYF(), "");
    EXPECT_EQ(info_->GetSDNF(), "");
}

TEST_F(BusinessInfoTest, AMonthSwitchTellsTheListenersAndEveryModule) {
    Ref<TResetCounter> counter(new TResetCounter);
    info_->AddResetListener(counter.get());
    info_->AddResetListener(counter.get());  // once only
    Ref<kwo::IProgressView> progress = hub_->GetUIService()->GetProgressView();
    EXPECT_TRUE(info_->SwitchSDYF("202403", 0, progress.get())) << info_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(info_->GetSDYF(), "202403");
    EXPECT_EQ(info_->GetKJYF(), "202403");
    EXPECT_EQ(info_->GetSDNF(), "2024");
    EXPECT_EQ(Probe()->IncomeMonth(), "202403");

    EXPECT_TRUE(info_->SwitchSDYF("202404", 0, nullptr));
    EXPECT_EQ(counter->count, 2);
    info_->RemoveResetListener(counter.get());
    EXPECT_TRUE(info_->SwitchSDYF("202405", 0, nullptr));
    EXPECT_EQ(counter->count, 2);
}

TEST_F(BusinessInfoTest, ABadMonthIsRefusedAndChangesNothing) {
    ASSERT_TRUE(info_->SwitchSDYF("202403", 0, nullptr));
    Ref<TResetCounter> counter(new TResetCounter);
    info_->AddResetListener(counter.get());
    for (const char* bad : {"", "2024-03", "202413", "202400", "20240", "2024031", "abcdef", "2024０3"}) {
        EXPECT_FALSE(info_->SwitchSDYF(bad, 0, nullptr)) << bad;
        EXPECT_THAT(info_->GetErrorInfo()->GetErrorMsg(), ::testing::HasSubstr("不正确")) << bad;
    }
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(info_->GetSDYF(), "202403");
}

TEST_F(BusinessInfoTest, TheWithholdingMonthIsNeverBefore2019) {
    ASSERT_TRUE(info_->SwitchSDYF("201812", 0, nullptr));
    EXPECT_EQ(info_->GetSDYF(), "201812");
    EXPECT_EQ(info_->GetKJYF(), "201901");
}

TEST_F(BusinessInfoTest, EachAgentHasItsMonthAndItSurvivesARestart) {
    ASSERT_TRUE(info_->SwitchSDYF("202401", 0, nullptr));
    SetAgent(8, "A008");
    EXPECT_EQ(info_->GetSDYF(), "");
    ASSERT_TRUE(info_->SwitchSDYF("202406", 0, nullptr));
    info_ = nullptr;

    Restart();
    SetAgent(7, "A007");
    info_ = hub_->GetSystemBusinessInfo();
    EXPECT_EQ(info_->GetSDYF(), "202401");
    SetAgent(8, "A008");
    EXPECT_EQ(info_->GetSDYF(), "202406");
}

// The month is asked for once per row: it is read once, and a month another program writes into the
// database (the payroll host of the same agent) does not move the month this one works on.
TEST_F(BusinessInfoTest, TheMonthIsReadOnceUntilThisProgramSwitchesIt) {
    ASSERT_TRUE(info_->SwitchSDYF("202401", 0, nullptr));
    ASSERT_EQ(info_->GetSDYF(), "202401");
    ASSERT_TRUE(hub_->GetDBMechanism()->NewCommand()->ExecSQL(
        "UPDATE USERPZB SET PZVALUE = '202409' WHERE KJYWRID = 7 AND PZMC = 'SDYF'"));
    EXPECT_EQ(info_->GetSDYF(), "202401");
    ASSERT_TRUE(info_->SwitchSDYF("202402", 0, nullptr));
    EXPECT_EQ(info_->GetSDYF(), "202402");
}

TEST_F(BusinessInfoTest, DeclarePeriodFollowsTheSettingOrAnEarlierMonth) {
    std::string now = kwo::DateTime::Now().MonthText();
    ASSERT_TRUE(info_->SwitchSDYF(now, 0, nullptr));
    EXPECT_FALSE(info_->IsInDeclareTime());
    ASSERT_TRUE(info_->SwitchSDYF("201901", 0, nullptr));
    EXPECT_TRUE(info_->IsInDeclareTime());
    ASSERT_TRUE(info_->SwitchSDYF(now, 0, nullptr));
    info_ = nullptr;

    Stop();
    WriteFile(data_ / "KWOKHD" / "SysConfig.ini", "[SysConfig]\nIsInDeclareTime=1\n");
    Start();
    SetAgent(7, "A007");
    EXPECT_TRUE(hub_->GetSystemBusinessInfo()->IsInDeclareTime());
}

TEST_F(BusinessInfoTest, AFailedSwitchKeepsTheReason) {
    ASSERT_TRUE(hub_->GetDBMechanism()->NewCommand()->ExecSQL("DROP TABLE USERPZB"));
    Ref<TResetCounter> counter(new TResetCounter);
    info_->AddResetListener(counter.get());
    EXPECT_FALSE(info_->SwitchSDYF("202403", 0, nullptr));
    EXPECT_THAT(info_->GetErrorInfo()->GetErrorMsg(), ::testing::HasSubstr("切换所得月份失败"));
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(info_->GetSDYF(), "");
}

}  // namespace
