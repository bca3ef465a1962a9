// The declaration manager over a real database: the month it works on, the records of KWO_YKYJ_SBZB
// written and read back, the month's first record and the declared test.

#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/tests/DeclareFixture.h"

namespace ykyj_declare_test {
namespace {

using namespace kwo;

class DeclareManagerTest : public DeclareTest {
  protected:
    Ref<TYKYJDeclareManager> manager_{new TYKYJDeclareManager};

    Ref<IYKYJDeclareInfo> Stored(int sbcs, int sbbz = 0, int sbfkbz = 0) {
        Ref<IYKYJDeclareInfo> r = manager_->NewDeclareInfo();
        r->SetKJYWRID(kAgent);
        r->SetSDYF(kMonth);
        r->SetSBCS(sbcs);
        r->SetSBBZ(sbbz);
        r->SetSBFKBZ(sbfkbz);
        r->SetZFBZ(-2);
        EXPECT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << manager_->GetErrorInfo()->GetErrorMsg();
        return r;
    }
};

TEST_F(DeclareManagerTest, SavedRecordReadsBackFieldForField) {
    Ref<IYKYJDeclareInfo> r = manager_->NewDeclareInfo();
    r->SetKJYWRID(kAgent);
    r->SetSDYF(kMonth);
    r->SetKJYF("202407");
    r->SetWYSBH("SB0701_A007_20240705090807006_0_01");
    r->SetSBRS(3);
    r->SetSBRC(4);
    r->SetSBCS(1);
    r->SetSRE(A("123456.78"));
    r->SetYNSE(A("90.10"));
    r->SetYINGKJSE(A("80.20"));
    r->SetYKJSE(A("10.30"));
    r->SetYBTSE(A("-0.01"));
    r->SetSBBZ(2);
    r->SetSBSJ(*DateTime::FromParts(2024, 7, 5, 9, 8, 7));
    r->SetSBFKBZ(3);
    r->SetFKSJ(*DateTime::FromParts(2024, 7, 6, 10, 0, 1));
    r->SetSBFKXX("申报成功'它's fine");
    r->SetZFBZ(-2);
    r->SetZFPCH("PCH-1");
    r->SetKKFKXX("无");
    r->SetYZPZXH("Y1");
    r->SetYHDZSPHM("H1");
    r->SetMD5BM("abc123");
    r->SetSCSJ(*DateTime::FromParts(2024, 7, 1, 8, 0, 0));
    ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT MARK FROM KWO_YKYJ_SBZB"), "0");

    Ref<IYKYJDeclareInfo> back = manager_->LoadData(kMonth);
    ASSERT_TRUE(back) << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(back->GetBBLB(), "SB0701");
    for (int i = 0; i < r->GetPropCount(); ++i)
        EXPECT_EQ(back->GetPropText(i), r->GetPropText(i)) << r->GetPropName(i);
    EXPECT_EQ(back->GetSRE(), A("123456.78"));
    EXPECT_EQ(back->GetYBTSE(), A("-0.01"));
    EXPECT_EQ(back->GetSBFKXX(), "申报成功'它's fine");
    // A refund due leaves nothing to pay.
    EXPECT_EQ(back->GetStatusText(), "申报成功,无需扣款");

    // The same agent, month and count replace the row.
    r->SetSBRS(9);
    ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SBZB"), 1);
    EXPECT_EQ(manager_->LoadData(kMonth)->GetSBRS(), 9);
}

TEST_F(DeclareManagerTest, LoadGivesTheHighestCountOfTheAgentsMonthOrNothing) {
    Stored(1);
    Stored(2, 2, 5);
    Ref<IYKYJDeclareInfo> other = manager_->NewDeclareInfo();
    other->SetKJYWRID(kAgent + 1);
    other->SetSDYF(kMonth);
    other->SetSBCS(3);
    ASSERT_EQ(manager_->SaveDeclareInfo(other.get()), 0);

    Ref<IYKYJDeclareInfo> r = manager_->LoadData(kMonth);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetSBCS(), 2);
    EXPECT_EQ(r->GetStatusText(), "申报处理中");

    EXPECT_FALSE(manager_->LoadData("202405"));
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "加载当前所得月份申报记录异常，请联系服务提供商。");
}

TEST_F(DeclareManagerTest, RefusesRecordsOfOtherModules) {
    Ref<TKWO_DeclareInfo> foreign(new TKWO_DeclareInfo);
    foreign->SetSDYF(kMonth);
    EXPECT_EQ(manager_->SaveDeclareInfo(foreign.get()), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "参数异常，非预扣预缴报表不可保存。");
    EXPECT_EQ(manager_->SaveDeclareInfo(nullptr), -1);
    EXPECT_EQ(Count("KWO_YKYJ_SBZB"), 0);
}

TEST_F(DeclareManagerTest, DatabaseFailureIsReportedNotRaised) {
    Exec("DROP TABLE KWO_YKYJ_SBZB");
    EXPECT_EQ(manager_->SaveDeclareInfo(manager_->NewDeclareInfo().get()), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "执行数据库操作失败，请联系服务商。");
    EXPECT_FALSE(manager_->LoadData(kMonth));
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "执行数据库操作失败，请联系服务商。");
    // The month's first record cannot be stored: none is kept, nothing counts as declared.
    EXPECT_FALSE(manager_->GetCurrentDeclareInfo());
    EXPECT_FALSE(manager_->IsDeclared());
}

TEST_F(DeclareManagerTest, FirstUseOfAMonthStoresItsFirstRecordOnce) {
    EXPECT_EQ(manager_->GetSDYF(), kMonth);
    Ref<IKWO_DeclareInfo> first = manager_->GetCurrentDeclareInfo();
    ASSERT_TRUE(first) << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(Query<IYKYJDeclareInfo>(first));
    EXPECT_EQ(first->GetSBCS(), 1);
    EXPECT_EQ(first->GetZFBZ(), -2);
    EXPECT_EQ(first->GetSBBZ(), 0);
    EXPECT_EQ(first->GetKJYWRID(), kAgent);
    EXPECT_EQ(first->GetSDYF(), kMonth);
    EXPECT_EQ(first->GetKJYF(), hub_->GetSystemBusinessInfo()->GetKJYF());
    EXPECT_TRUE(first->GetWYSBH().starts_with("SB0701_A007_")) << first->GetWYSBH();
    EXPECT_EQ(Scalar("SELECT MARK FROM KWO_YKYJ_SBZB"), "-1");
    EXPECT_EQ(Scalar("SELECT ZFBZ FROM KWO_YKYJ_SBZB"), "-2");

    // Cached: the second call neither reads nor writes.
    Exec("DELETE FROM KWO_YKYJ_SBZB");
    EXPECT_EQ(manager_->GetCurrentDeclareInfo().get(), first.get());
    EXPECT_EQ(Count("KWO_YKYJ_SBZB"), 0);
    EXPECT_FALSE(manager_->IsDeclared());
}

TEST_F(DeclareManagerTest, CurrentRecordIsTheStoredOneAndDecidesDeclared) {
    Stored(1);
    Stored(2, 2, 3);
    Ref<IKWO_DeclareInfo> current = manager_->GetCurrentDeclareInfo();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetSBCS(), 2);
    EXPECT_TRUE(manager_->IsDeclared());
    EXPECT_EQ(Count("KWO_YKYJ_SBZB"), 2);
}

TEST_F(DeclareManagerTest, MonthMovesOnlyForAnotherMonth) {
    Stored(1, 2, 0);
    ASSERT_TRUE(manager_->GetCurrentDeclareInfo());
    ASSERT_TRUE(manager_->IsDeclared());

    Ref<IKWO_DeclareInfo> before = manager_->GetCurrentDeclareInfo();
    manager_->SetSDYF("202406");
    EXPECT_EQ(manager_->GetCurrentDeclareInfo().get(), before.get());

    // A month without rows: no record until the next use makes one.
    manager_->SetSDYF("202405");
    EXPECT_EQ(manager_->GetSDYF(), "202405");
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "加载当前所得月份申报记录异常，请联系服务提供商。");
    EXPECT_FALSE(manager_->IsDeclared());
    EXPECT_EQ(Count("KWO_YKYJ_SBZB", "SDYF = '202405' AND MARK = '-1'"), 1);

    // Clearing forgets the month: the next use reads the system's month again.
    manager_->ClearCurrentDeclareInfo();
    EXPECT_EQ(manager_->GetSDYF(), kMonth);
    EXPECT_TRUE(manager_->IsDeclared());
}

}  // namespace
}  // namespace ykyj_declare_test
