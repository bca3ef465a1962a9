// A module's dated record: the kit's published columns followed by SCSJ and ZFSJ, the module's report
// category, its own interface answered, and with the unique stamp two declarations begun at once keep
// their own numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declaring/DatedDeclareInfo.h"

namespace {

using kwo::Ref;

class ITestDeclareInfo : public virtual kwo::IKWO_DatedDeclareInfo {
  public:
    KWO_INTERFACE("{5C0B7E3A-61D4-4F2E-9B8A-2D7C1E0F4A93}");
    using Base = kwo::IKWO_DeclareInfo;
};

class TTestDeclareInfo : public kwo::TDatedDeclareInfo<TTestDeclareInfo, ITestDeclareInfo> {
  public:
    static constexpr const char* kBBLB = "SB9999";
    TTestDeclareInfo() = default;
    TTestDeclareInfo(const kwo::TNewDeclaration& start, bool unique) : TDatedDeclareInfo(start, unique) {}
};

TEST(DatedDeclareInfoTest, PublishesTheTimesAfterTheKitsColumns) {
    Ref<TTestDeclareInfo> record(new TTestDeclareInfo);
    Ref<kwo::TKWO_DeclareInfo> plain(new kwo::TKWO_DeclareInfo);
    std::vector<std::string> names;
    for (int i = 0; i < record->GetPropCount(); ++i)
        names.push_back(record->GetPropName(i));
    std::vector<std::string> expected;
    for (int i = 0; i < plain->GetPropCount(); ++i)
        expected.push_back(plain->GetPropName(i));
    expected.insert(expected.end(), {"SCSJ", "ZFSJ"});
    EXPECT_EQ(names, expected);
    EXPECT_EQ(record->GetBBLB(), "SB9999");

    const kwo::DateTime at = *kwo::DateTime::FromParts(2024, 7, 5, 9, 8, 7, 6);
    record->SetZFSJ(at);
    EXPECT_EQ(record->GetPropDataTypeByName("ZFSJ"), kwo::ptDateTime);
    Ref<ITestDeclareInfo> own =
        kwo::Query<ITestDeclareInfo>(static_cast<kwo::IKWO_DeclareInfo*>(record.get()));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetZFSJ(), at);
}

TEST(DatedDeclareInfoTest, TheUniqueStampKeepsDeclarationsBegunAtOnceApart) {
    kwo::TNewDeclaration start;
    start.sdyf = "202406";
    start.kjywrbm = "91110000X";
    for (const bool unique : {false, true}) {
        Ref<TTestDeclareInfo> first(new TTestDeclareInfo(start, unique));
        EXPECT_EQ(first->GetWYSBH().rfind("SB9999_91110000X_", 0), 0u) << first->GetWYSBH();
        EXPECT_FALSE(first->GetSCSJ().IsEmptyDate());
        if (!unique)
            continue;
        Ref<TTestDeclareInfo> second(new TTestDeclareInfo(start, unique));
        EXPECT_NE(first->GetWYSBH(), second->GetWYSBH());
    }
}

}  // namespace
