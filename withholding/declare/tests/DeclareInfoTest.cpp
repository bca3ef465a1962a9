// The declaration record: its published columns, its state text and allowed actions over the life of a
// declaration, and its list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "withholding/declare/YKYJDeclareInfo.h"

namespace {

using namespace kwo;

struct StateCase {
    const char* name;
    int sblx, sbbz, sbfkbz, zfbz, kkfkbz;
    const char* text;
    TDeclareActions actions;
    Amount due = Amount::FromYuan(120);  // YBTSE
};

const StateCase kStates[] = {
    {"all zero", 0, 0, 0, 0, 0, "未申报", {daDeclare}},
    {"new declaration", 0, 0, 0, -2, 0, "未申报", {daDeclare}},
    {"new amendment, not sent", 1, 0, 0, -2, 0, "未申报", {daDeclare, daRevokeAmend}},
    {"sent, no feedback yet", 0, 2, 0, -2, 0, "已申报未反馈", {daFeedback}},
    {"being processed", 0, 2, 5, -2, 0, "申报处理中", {daFeedback}},
    {"rejected", 0, 1, 4, -2, 0, "申报失败", {daDeclare}},
    {"accepted, not paid", 0, 2, 3, -2, 0, "申报成功,未扣款", {daFeedback, daCancel, daPay, daStartAmend}},
    {"accepted, nothing due",
     0,
     2,
     3,
     -2,
     0,
     "申报成功,无需扣款",
     {daFeedback, daCancel, daPay, daStartAmend},
     Amount()},
    {"accepted, paid", 0, 2, 3, -2, 1, "申报成功,扣款成功", {daStartAmend}},
    {"accepted, payment failed", 0, 2, 3, -2, 2, "申报成功,扣款失败", {daFeedback, daStartAmend}},
    {"accepted, no payment needed", 0, 2, 3, -2, 3, "申报成功,无需扣款", {daCancel, daStartAmend}},
    {"accepted, payment frozen", 0, 2, 3, -2, 4, "申报成功,扣款已冻结", {daFeedback, daStartAmend}},
    {"accepted, payment processing", 0, 2, 3, -2, 5, "申报成功,扣款处理中", {daFeedback, daStartAmend}},
    {"invalidation being processed", 0, 2, 3, 2, 0, "作废处理中", {daFeedback}},
    {"invalidated", 0, 2, 3, 1, 0, "申报成功,作废成功", {daFeedback, daCancel, daPay, daStartAmend}},
    {"invalidation failed whatever the payment", 0, 2, 3, 0, 1, "申报成功,作废失败", {daStartAmend}},
    // -1 reads like 2 but neither allows the feedback by itself nor blocks the other actions.
    {"invalidation without answer", 0, 2, 3, -1, 1, "作废处理中", {daStartAmend}},
    {"invalidation without answer, not paid",
     0,
     2,
     3,
     -1,
     0,
     "作废处理中",
     {daFeedback, daCancel, daPay, daStartAmend}},
    {"rejection wins over sent", 0, 2, 4, -2, 0, "申报失败", {daFeedback}},
    {"unknown payment flag", 0, 2, 3, -2, 6, "", {daFeedback, daStartAmend}},
    {"negative send flag", 0, -1, 0, -2, 0, "", {daDeclare}},
    {"sent with feedback flag 1", 0, 2, 1, -2, 0, "", {daFeedback}},
    {"sent with feedback flag 2", 0, 2, 2, -2, 0, "", {daFeedback}},
    {"amendment sent", 1, 2, 0, -2, 0, "已申报未反馈", {daFeedback}},
};

Ref<TYKYJDeclareInfo> Record(const StateCase& c) {
    Ref<TYKYJDeclareInfo> r(new TYKYJDeclareInfo);
    r->SetSBLX(c.sblx);
    r->SetSBBZ(c.sbbz);
    r->SetSBFKBZ(c.sbfkbz);
    r->SetZFBZ(c.zfbz);
    r->SetKKFKBZ(c.kkfkbz);
    r->SetYBTSE(c.due);
    return r;
}

TEST(DeclareInfo, StateTextAndAllowedActionsFollowTheFlags) {
    for (const StateCase& c : kStates) {
        Ref<TYKYJDeclareInfo> r = Record(c);
        EXPECT_EQ(r->GetStatusText(), c.text) << c.name;
        EXPECT_EQ(DeclareActionsText(r->GetEnabledActions()), DeclareActionsText(c.actions)) << c.name;
        EXPECT_FALSE(r->GetEnabledActions().Contains(daNull)) << c.name;
    }
}

// A record whose flags come from elsewhere: both answers must follow the overridden getter.
class TSentRecord : public TYKYJDeclareInfo {
  public:
    int GetSBBZ() override { return 2; }
};

TEST(DeclareInfo, AnswersUseTheVirtualGetters) {
    Ref<TSentRecord> r(new TSentRecord);
    EXPECT_EQ(r->GetStatusText(), "已申报未反馈");
    EXPECT_EQ(r->GetEnabledActions(), TDeclareActions({daFeedback}));
    // The published property reads through the getter as well.
    EXPECT_EQ(r->GetPropTextByName("SBBZ"), "2");
}

TEST(DeclareInfo, PublishesTheColumnsOfTheDeclarationTableInOrder) {
    Ref<TYKYJDeclareInfo> r(new TYKYJDeclareInfo);
    const std::vector<std::string> expected = {
        "KJYWRID",  "SDYF",  "KJYF",   "WYSBH",  "SBRS",   "SBRC",     "SBCS",   "SRE",  "YNSE",
        "YINGKJSE", "YKJSE", "YBTSE",  "SBLX",   "SBBZ",   "SBSJ",     "SBFKBZ", "FKSJ", "SBFKXX",
        "ZFBZ",     "ZFPCH", "KKFKBZ", "KKFKXX", "YZPZXH", "YHDZSPHM", "MD5BM",  "SCSJ", "ZFSJ"};
    std::vector<std::string> names;
    for (int i = 0; i < r->GetPropCount(); ++i)
        names.push_back(r->GetPropName(i));
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(r->PropExists("BBLB"));
    EXPECT_EQ(r->GetBBLB(), "SB0701");
    EXPECT_EQ(r->GetPropDataTypeByName("SRE"), ptCurrency);
    EXPECT_EQ(r->GetPropDataTypeByName("SBCS"), ptInteger);
    EXPECT_EQ(r->GetPropDataTypeByName("SCSJ"), ptDateTime);
    // Written through the property, read through the interface.
    ASSERT_TRUE(r->SetPropTextByName("YBTSE", "1,234.50"));
    EXPECT_EQ(r->GetYBTSE(), *Amount::Parse("1234.50"));
}

TEST(DeclareInfo, NewDeclarationStartsAsNeverSent) {
    TNewDeclaration start;
    start.sdyf = "202406";
    start.kjyf = "202407";
    start.kjywrid = 7;
    start.kjywrbm = "91110000X";
    Ref<TYKYJDeclareInfo> r(new TYKYJDeclareInfo(start));
    EXPECT_EQ(r->GetSBCS(), 1);
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(r->GetSDYF(), "202406");
    EXPECT_EQ(r->GetKJYF(), "202407");
    EXPECT_EQ(r->GetKJYWRID(), 7);
    EXPECT_FALSE(r->GetSCSJ().IsEmptyDate());
    EXPECT_EQ(r->GetWYSBH(), "SB0701_91110000X_" + r->GetSCSJ().Format("yyyyMMddhhnnsszzz") + "_0_01");
    EXPECT_EQ(r->GetStatusText(), "未申报");

    const DateTime at = *DateTime::FromParts(2024, 7, 5, 9, 8, 7, 6);
    EXPECT_EQ(TYKYJDeclareInfo::MakeWYSBH("A", at, 1, 12), "SB0701_A_20240705090807006_1_12");
}

TEST(DeclareInfo, BatchNumberKeepsWhatGbkCanHold) {
    Ref<TYKYJDeclareInfo> r(new TYKYJDeclareInfo);
    r->SetZFPCH("Ab12-批次");
    EXPECT_EQ(r->GetZFPCH(), "Ab12-批次");
    r->SetZFPCH("x😀y");
    EXPECT_EQ(r->GetZFPCH(), "xy");
}

TEST(DeclareInfos, FindsByDeclarationNumberAndRefusesOutOfRange) {
    Ref<TKWO_DeclareInfos> list(new TKWO_DeclareInfos);
    EXPECT_EQ(list->IndexOfWYSBH("abc"), -1);
    for (const char* number : {"x", "abc", "abc"}) {
        Ref<TYKYJDeclareInfo> r(new TYKYJDeclareInfo);
        r->SetWYSBH(number);
        list->AddDeclareInfo(r.get());
    }
    EXPECT_EQ(list->IndexOfWYSBH("abc"), 1);
    EXPECT_EQ(list->IndexOfWYSBH("ABC"), -1);
    EXPECT_EQ(list->IndexOfWYSBH("abc "), -1);
    EXPECT_FALSE(list->GetDeclareInfo(-1));
    EXPECT_FALSE(list->GetDeclareInfo(list->GetCount()));
    Ref<TYKYJDeclareInfo> other(new TYKYJDeclareInfo);
    other->SetWYSBH("y");
    EXPECT_TRUE(list->SetDeclareInfo(0, other.get()));
    EXPECT_EQ(list->IndexOfWYSBH("y"), 0);
    EXPECT_EQ(list->IndexOfWYSBH("x"), -1);
}

TEST(DeclareActions, NamesInEnumerationOrder) {
    EXPECT_EQ(DeclareActionsText({daStartAmend, daDeclare, daPay}), "daDeclare,daPay,daStartAmend");
    EXPECT_EQ(DeclareActionsText({}), "");
    EXPECT_EQ(DeclareActionName(daRevokeAmend), "daRevokeAmend");
    TDeclareActions set;
    set.Include(daNull);
    EXPECT_TRUE(set.Empty());
}

}  // namespace
