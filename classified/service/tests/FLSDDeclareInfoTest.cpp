// The classified declaration record: a new record of the current month, its actions, status texts and
// state numbers by its flags.

#include <gtest/gtest.h>

#include <regex>

#include "classified/service/FLSDDeclareInfo.h"
#include "declaring/rows/DeclarationServices.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"

namespace {

using kwo::Ref;
using kwo::TDeclareActions;

class FLSDDeclareInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("flsd-declare-info");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "flsdinfo", kwo_test::LinkResources(dir_, ""));
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        kwo::IGlobalVars* hub = nullptr;
        ASSERT_EQ(kwo_test::StartHub(7, "202406", "KWO_YKYJ_GZXJB", hub, db_), "");
    }
    void TearDown() override {
        db_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }

    static Ref<kwo::TKWO_FLSD_DeclareInfo> Flags(int sbbz, int sbfkbz, int zfbz, int kkfkbz, int sblx = 0) {
        Ref<kwo::TKWO_FLSD_DeclareInfo> info(new kwo::TKWO_FLSD_DeclareInfo);
        info->SetSBBZ(sbbz);
        info->SetSBFKBZ(sbfkbz);
        info->SetZFBZ(zfbz);
        info->SetKKFKBZ(kkfkbz);
        info->SetSBLX(sblx);
        info->SetYBTSE(kwo::Amount::FromYuan(120));
        return info;
    }

    std::filesystem::path dir_;
    Ref<kwo::IDBMechanism> db_;
};

TEST_F(FLSDDeclareInfoTest, ANewRecordOfTheCurrentMonth) {
    Ref<kwo::TKWO_FLSD_DeclareInfo> info = kwo::TKWO_FLSD_DeclareInfo::NewOfCurrentMonth();
    EXPECT_EQ(info->GetBBLB(), "SB0702");
    EXPECT_EQ(info->GetZFBZ(), -2);
    EXPECT_EQ(info->GetSBCS(), 1);
    EXPECT_EQ(info->GetSBLX(), 0);
    EXPECT_EQ(info->GetKJYWRID(), 7);
    EXPECT_EQ(info->GetSDYF(), "202406");
    EXPECT_TRUE(std::regex_match(info->GetWYSBH(), std::regex("SB0702_A007_[0-9]{17}_0_01")))
        << info->GetWYSBH();
    Ref<kwo::TKWO_FLSD_DeclareInfo> amendment = kwo::TKWO_FLSD_DeclareInfo::NewOfCurrentMonth(1, 2);
    EXPECT_TRUE(std::regex_match(amendment->GetWYSBH(), std::regex("SB0702_A007_[0-9]{17}_1_02")));
    EXPECT_EQ(Ref<kwo::TKWO_FLSD_DeclareInfo>(new kwo::TKWO_FLSD_DeclareInfo)->GetBBLB(), "SB0702");
}

TEST_F(FLSDDeclareInfoTest, ActionsByTheFlags) {
    using enum kwo::TDeclareAction;
    EXPECT_EQ(Flags(2, 3, -2, 0)->GetEnabledActions(),
              (TDeclareActions{daFeedback, daCancel, daPay, daStartAmend}));
    EXPECT_EQ(Flags(2, 3, -2, 1)->GetEnabledActions(), (TDeclareActions{daStartAmend}));
    EXPECT_EQ(Flags(1, 0, -2, 0, 1)->GetEnabledActions(), (TDeclareActions{daDeclare, daRevokeAmend}));
}

TEST_F(FLSDDeclareInfoTest, StatusTextsAndStateNumbers) {
    struct Case {
        int sbbz, sbfkbz, zfbz, kkfkbz;
        const char* text;
        int state;
    };
    const Case cases[] = {
        {1, 4, -2, 0, "申报失败", 3},
        {2, 4, -2, 0, "申报失败", 4},
        {0, 0, -2, 0, "未申报", 0},
        {2, 0, -2, 0, "已申报未反馈", 4},
        {2, 5, -2, 0, "申报处理中", 4},
        {2, 3, -1, 0, "作废处理中", 5},
        {2, 3, -2, 0, "申报成功,未扣款", 5},
        {2, 3, -2, 2, "申报成功,扣款失败", 5},
        {2, 3, -2, 1, "申报成功,扣款成功", 7},
        {2, 3, -2, 3, "申报成功,无需扣款", 8},
        {2, 3, -2, 4, "申报成功,扣款已冻结", 9},
        {2, 3, -2, 5, "申报成功,扣款处理中", -1},
        {3, 0, -2, 0, "", 99},
        {4, 0, -2, 0, "", -1},
    };
    for (const Case& c : cases) {
        Ref<kwo::TKWO_FLSD_DeclareInfo> info = Flags(c.sbbz, c.sbfkbz, c.zfbz, c.kkfkbz);
        EXPECT_EQ(info->GetStatusText(), c.text) << c.sbbz << c.sbfkbz << c.zfbz << c.kkfkbz;
        EXPECT_EQ(info->DeclareStateCode(), c.state) << c.sbbz << c.sbfkbz << c.zfbz << c.kkfkbz;
    }
    // Nothing due: nothing is left unpaid.
    Ref<kwo::TKWO_FLSD_DeclareInfo> nothingDue = Flags(2, 3, -2, 0);
    nothingDue->SetYBTSE(kwo::Amount());
    EXPECT_EQ(nothingDue->GetStatusText(), "申报成功,无需扣款");
}

}  // namespace

namespace {

TEST_F(FLSDDeclareInfoTest, DeclarationsBegunTogetherKeepTheirOwnNumbers) {
    Ref<kwo::TKWO_FLSD_DeclareInfo> a = kwo::TKWO_FLSD_DeclareInfo::NewOfCurrentMonth();
    Ref<kwo::TKWO_FLSD_DeclareInfo> b = kwo::TKWO_FLSD_DeclareInfo::NewOfCurrentMonth();
    EXPECT_NE(a->GetWYSBH(), b->GetWYSBH());
    EXPECT_NE(kwo::FLSDPublic().NewWYSBH(0, 1), kwo::FLSDPublic().NewWYSBH(0, 1));
}

}  // namespace
