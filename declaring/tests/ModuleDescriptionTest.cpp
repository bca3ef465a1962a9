// A module's description made from its classes and texts: the values, the documents and payment, and
// which records are the module's: by its own record interface, or by its report category when the
// record has none.

#include <gtest/gtest.h>

#include "declaring/ModuleDescription.h"

namespace {

using namespace kwo;

// A record that has no interface of its own.
class TPlainRecord : public TKWO_DeclareInfo {
  public:
    static constexpr const char* kBBLB = "SB0901";
    TPlainRecord() { SetBBLB(kBBLB); }
    explicit TPlainRecord(const TNewDeclaration& start) : TPlainRecord() {
        StartDeclaration(this, start, DateTime::Now());
    }
};

class IOwnRecord : public virtual IKWO_DeclareInfo {
  public:
    KWO_INTERFACE("{6A0F6C1E-3B57-4E0D-9C41-2B8E7D5A9F30}");
    using Base = IKWO_DeclareInfo;
};

class TOwnRecord : public Extends<TOwnRecord, TKWO_DeclareInfo, IOwnRecord> {
  public:
    static constexpr const char* kBBLB = "SB0902";
    TOwnRecord() { SetBBLB(kBBLB); }
    explicit TOwnRecord(const TNewDeclaration& start) : TOwnRecord() {
        StartDeclaration(this, start, DateTime::Now());
    }
};

// Another record of the plain record's report category that is not a plain record.
class TSameCategoryRecord : public TKWO_DeclareInfo {
  public:
    TSameCategoryRecord() { SetBBLB(TPlainRecord::kBBLB); }
};

struct TManager {
    static constexpr const char* kTable = "KWO_TEST_SBZB";
};

class TGenerator : public TReportFileGenerator {
    static TReportModuleValues Values() {
        TReportModuleValues values;
        values.bblb = "SB0901";
        return values;
    }

  public:
    TGenerator() : TReportFileGenerator(Values()) {}

  protected:
    bool GenerateBusinessReportFile(IProgressView*) override { return true; }
    void WriteMainDocumentAt(const std::string&) override {}
};

template <class Record, class Intf>
TDeclareModule Describe() {
    return DescribeModule<TManager, IKWO_DeclareManager, Record, Intf, TGenerator>(
        {"TTestDeclareManager", "测试所得", "【测试所得报表】", "7", "参数异常，非测试报表不可保存。"}, 5);
}

TEST(ModuleDescriptionTest, TakesTheValuesFromTheClassesAndTheTexts) {
    const TDeclareModule m = Describe<TOwnRecord, IOwnRecord>();
    EXPECT_EQ(m.bblb, "SB0902");
    EXPECT_EQ(m.table, "KWO_TEST_SBZB");
    EXPECT_EQ(m.traceClass, "TTestDeclareManager");
    EXPECT_EQ(m.title, "测试所得");
    EXPECT_EQ(m.reportTitle, "【测试所得报表】");
    EXPECT_EQ(m.statusBblb, "7");
    EXPECT_EQ(m.foreignRecordText, "参数异常，非测试报表不可保存。");
    EXPECT_EQ(m.payOrder, 5);
    EXPECT_TRUE(m.sharedManager);
    ASSERT_TRUE(m.newGenerator);
    EXPECT_EQ(m.newGenerator()->GetBBLB(), "SB0901");
    EXPECT_TRUE(m.tagBblb.empty());
    EXPECT_FALSE(m.monthTotals);
    EXPECT_FALSE(m.beforeDeclare);
}

TEST(ModuleDescriptionTest, NewRecordsAreOfTheRecordClass) {
    const TDeclareModule m = Describe<TOwnRecord, IOwnRecord>();
    Ref<IKWO_DeclareInfo> empty = m.newRecord();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(Query<IOwnRecord>(empty.get()));
    EXPECT_EQ(empty->GetBBLB(), "SB0902");
    TNewDeclaration start;
    start.sdyf = "202611";
    start.kjyf = "202612";
    start.kjywrid = 3;
    start.kjywrbm = "91110000";
    start.sbcs = 2;
    Ref<IKWO_DeclareInfo> begun = m.newDeclaration(start);
    ASSERT_TRUE(begun);
    EXPECT_EQ(begun->GetSDYF(), "202611");
    EXPECT_EQ(begun->GetSBCS(), 2);
    EXPECT_EQ(begun->GetWYSBH().rfind("SB0902_91110000_", 0), 0u) << begun->GetWYSBH();
}

TEST(ModuleDescriptionTest, TheModulesRecordsAreKnownByTheirInterfaceOrElseByTheirCategory) {
    const TDeclareModule own = Describe<TOwnRecord, IOwnRecord>();
    const TDeclareModule plain = Describe<TPlainRecord, IKWO_DeclareInfo>();
    Ref<IKWO_DeclareInfo> ownRecord(new TOwnRecord), plainRecord(new TPlainRecord),
        sameCategory(new TSameCategoryRecord);
    struct Case {
        const TDeclareModule* module;
        IKWO_DeclareInfo* record;
        bool owned;
    } cases[] = {
        {&own, ownRecord.get(), true},
        {&own, plainRecord.get(), false},
        {&own, nullptr, false},
        {&plain, plainRecord.get(), true},
        {&plain, sameCategory.get(), true},
        {&plain, ownRecord.get(), false},
        {&plain, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.module->owns(c.record), c.owned)
            << (c.module == &own ? "own" : "plain") << " " << (c.record ? c.record->GetBBLB() : "null");
}

}  // namespace
