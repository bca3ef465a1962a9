// The shared helper of the classified declarations over the real global services and a real payee
// manager: real payees win over virtual ids, the three virtual payees by their exact ids, the
// declaration states, the unique declaration number and the rounding of amounts.

#include <gtest/gtest.h>

#include <regex>
#include <utility>

#include "declaring/rows/DeclarationServices.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"

namespace {

using kwo::Amount;
using kwo::Ref;
using kwo::TFLSDPublic;

class FLSDPublicTest : public ::testing::Test {
  protected:
    static constexpr const char* kCode = "91350200MA000001";

    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("flsd-public");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "flsdpub", kwo_test::LinkResources(dir_, ""));
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_TRUE(ServiceFactory()->LoadModule(KWO_STAGE_DIR "/corehub.so", ""));
        ASSERT_EQ(kwo_test::StartAgentMonth(7, kCode, "202406", payees_), "");
    }
    void TearDown() override {
        payees_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }

    void AddPayee(const std::string& nsrid, const std::string& name) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM(name);
        p->SetZZLX("201");
        p->SetZZHM("350203199001011234");
        payees_->GetAllNsrItems()->AddNsrItem(p.get());
    }

    std::filesystem::path dir_;
    Ref<kwo::TTaxNsrManager> payees_;
};

TEST_F(FLSDPublicTest, VirtualPayeesByTheirExactIds) {
    struct Case {
        std::string nsrid, name, zzhm;
    };
    const Case cases[] = {{"50_XX" + std::string(kCode), "上市公司股东组", "XX" + std::string(kCode)},
                          {"50_NCXYS0000000000", "农村信用社", "NCXYS0000000000"},
                          {"50_HZSB0000000000", "汇总申报", "HZSB0000000000"}};
    kwo::TFLSDPublic& pub = kwo::FLSDPublic();
    for (const Case& c : cases) {
        Ref<kwo::INsrItem> p = pub.GetNsrInfo(c.nsrid);
        ASSERT_TRUE(p) << c.nsrid;
        EXPECT_EQ(p->GetXM(), c.name);
        EXPECT_EQ(p->GetZZHM(), c.zzhm);
        EXPECT_EQ(p->GetZZLX(), "50");
        EXPECT_EQ(p->GetNSRID(), c.nsrid);
        EXPECT_TRUE(kwo::TFLSDPublic::IsVirtualNsr(p.get()));
    }
    EXPECT_FALSE(pub.GetNsrInfo("50_ncxys0000000000"));
    EXPECT_FALSE(pub.GetNsrInfo("50_XXA999"));
    EXPECT_FALSE(pub.GetNsrInfo("P404"));
}

TEST_F(FLSDPublicTest, ARealPayeeWinsOverAVirtualId) {
    AddPayee("50_HZSB0000000000", "真实纳税人");
    AddPayee("P1", "张三");
    kwo::TFLSDPublic& pub = kwo::FLSDPublic();
    Ref<kwo::INsrItem> p = pub.GetNsrInfo("50_HZSB0000000000");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetXM(), "真实纳税人");
    EXPECT_FALSE(kwo::TFLSDPublic::IsVirtualNsr(p.get()));
    Ref<kwo::INsrItem> real = pub.GetNsrInfo("P1");
    ASSERT_TRUE(real);
    real->SetNSRBZ("this is Virtual Nsr");
    EXPECT_FALSE(kwo::TFLSDPublic::IsVirtualNsr(real.get()));
    EXPECT_FALSE(kwo::TFLSDPublic::IsVirtualNsr(nullptr));
}

TEST_F(FLSDPublicTest, DeclareStates) {
    struct Case {
        int sbbz, sbfkbz, kkfkbz, status;
    };
    const Case cases[] = {{0, 3, 1, 0}, {0, 9, 9, 0},  {1, 0, 0, 3},  {2, 1, 4, 4},
                          {2, 3, 0, 5}, {2, 3, 2, 5},  {2, 3, 1, 7},  {2, 3, 3, 8},
                          {2, 3, 4, 9}, {2, 3, 5, -1}, {3, 0, 0, 99}, {4, 0, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(TFLSDPublic::CalcDeclareStatus(c.sbbz, c.sbfkbz, c.kkfkbz), c.status)
            << c.sbbz << "," << c.sbfkbz << "," << c.kkfkbz;
    // The restricted-stock rows count every state from declaring to the payment states as declared.
    EXPECT_FALSE(TFLSDPublic::IsDeclaredStatus(0));
    EXPECT_TRUE(TFLSDPublic::IsDeclaredStatus(3));
    EXPECT_TRUE(TFLSDPublic::IsDeclaredStatus(98));
    EXPECT_FALSE(TFLSDPublic::IsDeclaredStatus(99));
    EXPECT_FALSE(TFLSDPublic::IsDeclaredStatus(-1));
}

TEST_F(FLSDPublicTest, DeclarationNumberOfTheClassifiedCategory) {
    const std::string wysbh = kwo::FLSDPublic().NewWYSBH(1, 3);
    EXPECT_TRUE(std::regex_match(wysbh, std::regex("SB0702_91350200MA000001_[0-9]{17}_1_03"))) << wysbh;
}

TEST(FLSDRounding, AddsItsOffsetsToTheExactValue) {
    const std::pair<double, double> cases[] = {
        {0.125, 0.13},          {2.345, 2.35}, {-0.125, -0.12},       {-0.126, -0.13}, {0.004, 0},
        {0.00499991, 0.01},     {0, 0},        {1481.48145, 1481.48}, {-0.004, 0},     {1e-300, 0},
        {123456.785, 123456.79}};
    for (const auto& [value, rounded] : cases)
        EXPECT_DOUBLE_EQ(TFLSDPublic::RoundAmount(-2, value), rounded) << value;
    EXPECT_DOUBLE_EQ(TFLSDPublic::RoundAmount(0, 2.499991), 3);
    // Exact numerators: 9876.543 × 0.15 = 1481.48145 and -0.125.
    EXPECT_EQ(TFLSDPublic::RoundAmount(-2, static_cast<kwo::Int128>(98765430) * 15, 6),
              *Amount::Parse("1481.48"));
    EXPECT_EQ(TFLSDPublic::RoundAmount(-2, -125, 3), *Amount::Parse("-0.12"));
}

}  // namespace
