// The annual reconciliation: the worked figures of a year and of the years around October 2018, the
// checks, the save that keeps what the payment wrote, and the corrections of a whole year.

#include "BizFixture.h"
#include "framework/records/DefaultProgressView.h"

namespace biz_test {
namespace {

using kwo::ICZZSEnterpriseInfo;
using kwo::ICZZSTZZItem;

// Every test starts from a downloaded assessment with two investors of 50 % each. The tests that
// compute figures replace the head's content through Example, which has one investor row, so the
// other half of the income has no row there.
class AnnualTest : public BizTest {
  protected:
    void SetUp() override {
        BizTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the download below would run with no database or services behind it.
        if (HasFatalFailure())
            return;
        // Levy method 1 with frequency "1" becomes declaration method 7, the value the first test
        // expects in HDEDXX.
        Assess(1, "1", 3, "0", {{"王一", "110101198001010011", "50"}, {"王二", "110101198001010022", "50"}});
    }

    // The worked example's enterprise over `year` (or the given period), with one investor of 50 %.
    Ref<ICZZSTZZItem> Example(kwo::ICZZSInfoManager* m, DateTime from, DateTime to) {
        // Reset clears what the manager's head held, so the figures below are the whole input. The
        // caller gets the investor row; the head stays reachable through the manager.
        Ref<ICZZSEnterpriseInfo> h = m->GetCZZSEnterpriseInfo();
        h->Reset();
        h->SetID(3);
        h->SetQYLX(3);
        h->SetHDXXZSFS(1);
        h->SetZSQ_Q(from);
        h->SetZSQ_Z(to);
        h->SetBEGINDATE(from);
        h->SetENDDATE(to);
        h->SetSRZE(A("1000000"));
        h->SetCB(A("500000"));
        h->SetGLFY(A("100000"));
        h->SetGZLXSR(A("10000"));
        h->SetZGFLF(A("12000"));
        h->SetGGFYWXCF(A("8000"));
        h->SetZBXZC(A("5000"));
        h->SetNSJSEQT(A("3000"));
        h->SetJMBKS(A("12000"));
        // With this marker the next computation fills the investor's prepaid total QNYYJSE from
        // SJYJ and SJYuJ, here 8000 + 2000 = 10000, and then clears the marker. Without it the
        // total counts as the user's own entry.
        h->SetChangeMark("CreateInitInfo");
        Ref<ICZZSTZZItem> r = h->GetCZZSTZZItems()->NewCZZSItem();
        r->SetID(3);
        r->SetTZZXM("王一");
        r->SetZZLX(201);
        r->SetZZHM("110101198001010011");
        r->SetFPBL(A("50"));
        r->SetSYJKBX(A("2400"));
        r->SetJMSE(A("1000"));
        r->SetSJYJ(A("8000"));
        r->SetSJYuJ(A("2000"));
        return r;
    }
};

// The identifier 11 comes from the enterprise row of the scripted assessment and is carried to the
// investor rows too. The ratio of 50 is taken over because type 3 shares its income out by ratio.
TEST_F(AnnualTest, ANewYearTakesTheAssessedInvestorsWithTheirRatios) {
    Ref<kwo::ICZZSInfoManager> m = Annual();
    Ref<ICZZSEnterpriseInfo> h = m->GetCZZSEnterpriseInfo();
    h->SetBEGINDATE(D(2019, 1, 1));
    h->SetENDDATE(D(2019, 12, 31));
    m->CreateInitInfo(Hdxx()->GetEnterpriseHDXX("2019-01-01", "2019-12-31").get());
    EXPECT_EQ(h->GetID(), 11);
    EXPECT_EQ(h->GetQYLX(), 3);
    EXPECT_EQ(h->GetHDEDXX(), 7);
    ASSERT_EQ(h->GetTZZItems()->GetCount(), 2);
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(1)->GetTZZXM(), "王二");
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(1)->GetFPBL(), A("50"));
    EXPECT_EQ(h->GetTZZItems()->GetTZZItem(1)->GetID(), 11);
    EXPECT_TRUE(h->AllUndeclared());
}

// Traces the figures: costs are 500000 + 100000 = 600000, profit 1000000 − 600000 − 10000 =
// 390000, and the additions 12000 + 8000 + 5000 = 25000 less 3000 give 412000. After the loss of
// 12000, half of 400000 is 200000; less 60000 (12 months of 5000) and 2400 that leaves 137600. The
// tax is 137600 × 0.2 − 10500 = 17020, less the relief of 1000 it is 16020, and less the 10000
// prepaid 6020 remain.
TEST_F(AnnualTest, TheYearsFiguresOfTheWorkedExample) {
    Ref<kwo::ICZZSInfoManager> m = Annual();
    Ref<ICZZSTZZItem> r = Example(m.get(), D(2019, 1, 1), D(2019, 12, 31));
    ASSERT_EQ(m->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(m.get());
    Ref<ICZZSEnterpriseInfo> h = m->GetCZZSEnterpriseInfo();
    EXPECT_EQ(h->GetJMCBFY(), A("600000"));
    EXPECT_EQ(h->GetLRZE(), A("390000"));
    EXPECT_EQ(h->GetNSTZZJE(), A("25000"));
    EXPECT_EQ(h->GetNSTZJSE(), A("3000"));
    EXPECT_EQ(h->GetJNSTJSD(), A("412000"));
    EXPECT_EQ(r->GetTZZJCFY(), A("60000"));
    EXPECT_EQ(r->GetYXKCFY(), A("2400"));
    EXPECT_EQ(r->GetYNSSDE(), A("137600"));
    EXPECT_EQ(r->GetSL(), A("0.2"));
    EXPECT_EQ(r->GetSSKCS(), A("10500"));
    EXPECT_EQ(r->GetYNSE(), A("17020"));
    EXPECT_EQ(r->GetQNYJSE(), A("16020"));
    EXPECT_EQ(r->GetQNYYJSE(), A("10000"));
    EXPECT_EQ(r->GetSJYuJ(), A("2000"));
    EXPECT_EQ(r->GetYBTSE(), A("6020"));
    EXPECT_EQ(h->GetChangeMark(), "");

    // Without the marker the prepaid total the user entered stays.
    r->SetQNYYJSE(A("9000"));
    // The first computation cleared the marker, so this one keeps 9000 and works backwards: SJYuJ
    // becomes 9000 − 8000 = 1000, and 16020 − 9000 leaves 7020 to pay.
    ASSERT_EQ(m->ComputeEnterpriseInfo_BZ(), 0);
    EXPECT_EQ(r->GetQNYYJSE(), A("9000"));
    EXPECT_EQ(r->GetSJYuJ(), A("1000"));
    EXPECT_EQ(r->GetYBTSE(), A("7020"));
}

// The monthly deduction is 3500 before October 2018 and 5000 from then on. The whole year gives 9
// × 3500 + 3 × 5000 = 46500, and 200000 − 46500 − 2400 = 151100 taxable. March to August gives 6 ×
// 3500 = 21000 and 176600 taxable, taxed by the earlier table alone: 176600 × 0.35 − 14750 =
// 47060.
TEST_F(AnnualTest, TheYearsAroundOctober2018TakeTheirOwnTablesAndDeductions) {
    struct Case {
        DateTime from, to;
        const char* tzzjcfy;
        const char* ynssde;
        const char* sl;
        const char* ynse;
    };
    // 2018: 9/12 of (151100 × 0.35 − 14750) + 3/12 of (151100 × 0.2 − 10500).
    for (const Case& c : {Case{D(2018, 1, 1), D(2018, 12, 31), "46500", "151100", "0.2", "33531.25"},
                          Case{D(2018, 3, 1), D(2018, 8, 31), "21000", "176600", "0.35", "47060"}}) {
        Ref<kwo::ICZZSInfoManager> m = Annual();
        Ref<ICZZSTZZItem> r = Example(m.get(), c.from, c.to);
        ASSERT_EQ(m->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(m.get());
        EXPECT_EQ(r->GetTZZJCFY(), A(c.tzzjcfy)) << c.from.DateText();
        EXPECT_EQ(r->GetYNSSDE(), A(c.ynssde)) << c.from.DateText();
        // A year that spans both tables is taxed in two parts but has a single rate field; the
        // expected 0.2 is the rate of the later table.
        EXPECT_EQ(r->GetSL(), A(c.sl)) << c.from.DateText();
        EXPECT_EQ(r->GetYNSE(), A(c.ynse)) << c.from.DateText();
    }
}

// The first computation has to succeed, as it puts 0.2 and 10500 on the row. The zeros at the end
// then prove that the failing run cleared them, and are not merely the values of a fresh row.
TEST_F(AnnualTest, AMissingRateTableFailsAndLeavesNoStaleRate) {
    Ref<kwo::ICZZSInfoManager> m = Annual();
    Ref<ICZZSTZZItem> r = Example(m.get(), D(2019, 1, 1), D(2019, 12, 31));
    ASSERT_EQ(m->ComputeEnterpriseInfo_BZ(), 0);
    Exec("DELETE FROM SCJY_HDXX_SLB WHERE YXQQ = '2018-10-01'");
    EXPECT_EQ(m->ComputeEnterpriseInfo_BZ(), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(ErrorOf(m.get()),
              "系统未检测到核定信息！\r\n请点击【系统设置】菜单，在【生产经营】页签点击【更新】按钮，"
              "手动下载核定信息。");
    EXPECT_EQ(r->GetSL(), Amount());
    EXPECT_EQ(r->GetSSKCS(), Amount());
}

// Findings are collected and joined into one message, so the user sees them together. The order of
// the steps matters: first the ratio finding alone, then no finding, then three about the
// schedules.
TEST_F(AnnualTest, ChecksReportEveryFindingAtOnce) {
    Ref<kwo::ICZZSInfoManager> m = Annual();
    Ref<ICZZSTZZItem> r = Example(m.get(), D(2019, 1, 1), D(2019, 12, 31));
    // The example carries a relief and a health amount without any schedule rows. Both are zeroed
    // here so that the ratio total, 60 + 50 = 110, is the single finding.
    r->SetJMSE(Amount());
    r->SetSYJKBX(Amount());
    Ref<ICZZSTZZItem> second = m->GetCZZSEnterpriseInfo()->GetCZZSTZZItems()->NewCZZSItem();
    second->SetTZZXM("王二");
    r->SetFPBL(A("60"));
    second->SetFPBL(A("50"));
    EXPECT_FALSE(m->CheckData());
    EXPECT_EQ(ErrorOf(m.get()), "分配比例合计不能大于100%。");
    // The limit of 100 applies to the partnership type 3; under type 2 the same 110 passes.
    m->GetCZZSEnterpriseInfo()->SetQYLX(2);
    EXPECT_TRUE(m->CheckData());

    // A relief that the schedule does not carry, and a health row without its code whose amount the
    // investor does not show: three findings, each in quotes for its blank.
    r->SetJMSE(A("10"));
    // The row's 200 stands against the investor's health amount of 0, which gives the mismatch
    // finding, and its missing code gives the one about the unfilled schedule.
    Ref<kwo::ISYJKBXItem> health(new kwo::TSYJKBXItem);
    health->SetJZBQKCJE(A("200"));
    r->GetSYJKBXItems()->Add(health.get());
    EXPECT_FALSE(m->CheckData());
    EXPECT_EQ(ErrorOf(m.get()),
              "\"王一 没有填写商业健康附表\",\"王一 "
              "[减免税额]与[减免事项附表]-[截止本期扣除金额]不一致，请修改。\","
              "\"王一 [商业健康险]与[商业健康附表]-[截止本期扣除金额]不一致，请修改。\"。");
}

// Follows one declaration through save, payment, load, second save and delete. The point is the
// second save: the columns written by the payment must survive it, although the manager writes the
// same investor again.
TEST_F(AnnualTest, ASaveKeepsWhatThePaymentWroteAndLoadingGivesTheYearBack) {
    Ref<kwo::ICZZSInfoManager> m = Annual();
    Ref<ICZZSTZZItem> r = Example(m.get(), D(2019, 1, 1), D(2019, 12, 31));
    // The schedule's 1000 equals the relief on the investor row, so the two agree.
    Ref<kwo::ISCJYJMSXItem> relief(new kwo::TSCJYJMSXItem);
    relief->SetJMSXDM("0001");
    relief->SetJMSE(A("1000"));
    r->GetJMSXItems()->Add(relief.get());
    ASSERT_EQ(m->ComputeEnterpriseInfo_BZ(), 0);
    ASSERT_EQ(m->SaveData(), 0) << ErrorOf(m.get());
    // The payment service marks the investor paid, addressing the row as it does.
    Exec(
        "UPDATE SCJY_NDSB_CZZS_TZZXX SET SBZT = 4, KKZT = 1, KKSJ = '2020-05-06 00:00:00', YHDZSPHM = 'V-1', "
        "DYCS = 2 WHERE KJYWRID = 7 AND ZZHM = '110101198001010011'");

    // A new manager holds nothing from the first one, so the figures checked below can come from
    // the database alone.
    Ref<kwo::ICZZSInfoManager> again = Annual();
    ASSERT_EQ(again->LoadData(2019), 0) << ErrorOf(again.get());
    Ref<ICZZSEnterpriseInfo> h = again->GetCZZSEnterpriseInfo();
    ASSERT_EQ(h->GetTZZItems()->GetCount(), 1);
    Ref<ICZZSTZZItem> loaded = kwo::Query<ICZZSTZZItem>(h->GetTZZItems()->GetTZZItem(0));
    EXPECT_EQ(h->GetJNSTJSD(), A("412000"));
    EXPECT_EQ(loaded->GetTZZJCFY(), A("60000"));
    EXPECT_EQ(loaded->GetYBTSE(), A("6020"));
    EXPECT_EQ(loaded->GetKKZT(), 1);
    ASSERT_EQ(loaded->GetJMSXItems()->GetCount(), 1);
    EXPECT_TRUE(h->HasDeclared());
    // The loaded investor is already paid when this save runs. Its payment state, time, voucher
    // number and print count must come out exactly as the update above wrote them.
    ASSERT_EQ(again->SaveData(), 0) << ErrorOf(again.get());
    EXPECT_EQ(
        Scalar("SELECT KKZT || '|' || KKSJ || '|' || YHDZSPHM || '|' || DYCS FROM SCJY_NDSB_CZZS_TZZXX"),
        "1|2020-05-06 00:00:00|V-1|2");
    // The relief row has now been through two saves and must still be there once, neither doubled
    // nor lost.
    EXPECT_EQ(Count("SCJY_JMSXB", "BLB = 2"), 1);

    // A year that cannot be read fails instead of answering an empty declaration.
    Exec("ALTER TABLE SCJY_NDSB_CZZS_TZZXX RENAME TO SCJY_NDSB_CZZS_TZZXX_OLD");
    // With the investor table renamed, the read itself fails. The result must be -1, as a return
    // of 0 with no investors could not be told from a year without a declaration. The table gets
    // its name back because the delete below needs it.
    EXPECT_EQ(again->LoadData(2019), -1);
    Exec("ALTER TABLE SCJY_NDSB_CZZS_TZZXX_OLD RENAME TO SCJY_NDSB_CZZS_TZZXX");

    EXPECT_TRUE(again->DeleteInfo());
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_TZZXX"), 0);
    // Deleting the declaration takes the relief schedule with it; rows left behind would belong to
    // no investor.
    EXPECT_EQ(Count("SCJY_JMSXB"), 0);
}

// Each correction copies the stored rows to the backup tables under the next number in XZCS, and a
// withdrawal brings back the highest number and removes it. The tests write a different YNSE
// before each step (111, 222, 333), which shows which generation a row came from.
TEST_F(AnnualTest, CorrectionsBackUpGenerationsAndAWithdrawalRestoresTheNewest) {
    Ref<kwo::ICZZSInfoManager> m = Annual();
    Example(m.get(), D(2019, 1, 1), D(2019, 12, 31));
    Ref<kwo::IProgressView> view(new kwo::TDefaultProgressView);
    ASSERT_EQ(m->ComputeEnterpriseInfo_BZ(), 0);
    ASSERT_EQ(m->SaveData(), 0) << ErrorOf(m.get());
    // The updates below go straight to the database and this row in memory is not refreshed. The
    // backups nevertheless hold 111 and 222, so the copy is made from the stored row and not from
    // this object.
    Ref<kwo::ISCJYTZZItem> row = m->GetEnterpriseInfo()->GetTZZItems()->GetTZZItem(0);

    // Without a backup a withdrawal refuses and changes nothing.
    Exec("UPDATE SCJY_NDSB_CZZS_TZZXX SET SBZT = 4, YNSE = 111");
    EXPECT_EQ(m->RollBackXZ(row.get(), view.get()), -1);
    EXPECT_EQ(ErrorOf(m.get()), "表SCJY_NDSB_CZZS_QYXX没有备份数据");
    EXPECT_EQ(Scalar("SELECT SBZT || '|' || YNSE FROM SCJY_NDSB_CZZS_TZZXX"), "4|111");

    ASSERT_EQ(m->RunXZ(row.get(), view.get()), 0) << ErrorOf(m.get());
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_QYXXBG", "XZCS = 1"), 1);
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_TZZXXBG", "XZCS = 1 AND YNSE = 111"), 1);
    // After the copy the investor goes back to state 1, from the 4 set above, and the head is
    // marked as a correction with SBLX 1.
    EXPECT_EQ(Scalar("SELECT SBZT FROM SCJY_NDSB_CZZS_TZZXX"), "1");
    EXPECT_EQ(Scalar("SELECT SBLX FROM SCJY_NDSB_CZZS_QYXX"), "1");

    Exec("UPDATE SCJY_NDSB_CZZS_TZZXX SET SBZT = 4, YNSE = 222");
    ASSERT_EQ(m->RunXZ(row.get(), view.get()), 0) << ErrorOf(m.get());
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_TZZXXBG", "XZCS = 2 AND YNSE = 222"), 1);

    Exec("UPDATE SCJY_NDSB_CZZS_TZZXX SET YNSE = 333");
    // The stored 333 is discarded and generation 2 returns with its 222 and its state 4.
    // Generation 1 stays, so a further withdrawal would still have a backup to restore.
    ASSERT_EQ(m->RollBackXZ(row.get(), view.get()), 0) << ErrorOf(m.get());
    EXPECT_EQ(Scalar("SELECT SBZT || '|' || YNSE FROM SCJY_NDSB_CZZS_TZZXX"), "4|222");
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_TZZXXBG"), 1);
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_TZZXXBG", "XZCS = 1"), 1);
}

// The relief backup table is dropped so that the correction breaks partway through its tables. The
// other backup tables must be empty afterwards and the head must still read SBLX 0: a correction
// is made whole or not at all.
TEST_F(AnnualTest, AFailingCopyLeavesNoBackupRowsBehind) {
    Ref<kwo::ICZZSInfoManager> m = Annual();
    Example(m.get(), D(2019, 1, 1), D(2019, 12, 31));
    ASSERT_EQ(m->ComputeEnterpriseInfo_BZ(), 0);
    ASSERT_EQ(m->SaveData(), 0);
    Exec("DROP TABLE SCJY_JMSXBBG");
    Ref<kwo::ISCJYTZZItem> row = m->GetEnterpriseInfo()->GetTZZItems()->GetTZZItem(0);
    EXPECT_EQ(m->RunXZ(row.get(), nullptr), -1);
    // Compares the beginning of the message alone, since what follows the table name depends on
    // the rest of the statement and on the database's own text. The statement named shows that a
    // backup table is cleared before it is copied into.
    EXPECT_EQ(ErrorOf(m.get()).rfind("执行数据库操作出错delete from SCJY_JMSXBBG", 0), 0u)
        << ErrorOf(m.get());
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_QYXXBG"), 0);
    EXPECT_EQ(Count("SCJY_NDSB_CZZS_TZZXXBG"), 0);
    EXPECT_EQ(Count("SCJY_SYJKBXMXBBG"), 0);
    EXPECT_EQ(Scalar("SELECT SBLX FROM SCJY_NDSB_CZZS_QYXX"), "0");
}

}  // namespace
}  // namespace biz_test
