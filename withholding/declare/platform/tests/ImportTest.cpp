// The automatic deduction: good, refused and duplicate records against the month's income rows and
// schedules in one transaction, with the report; the pension cap once per payee and month, across the
// income items too; the imported rows recalculated by the next month run; the payee ids completed
// within the agent.

#include <gtest/gtest.h>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/calc/manager/TaxCalcRegistration.h"
#include "withholding/calc/previous/PreviousRegistration.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/platform/tests/PlatformFixture.h"

namespace ykyj_platform_test {

namespace {

class Import : public PlatformTest {
  protected:
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItem> Health(const std::string& nsrid, const std::string& sysbm,
                                             const char* amount) {
        Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItem> r = PlatformTest::Health()->NewItem();
        r->SetPushtotaxID("L" + nsrid);
        r->SetNsrID(nsrid);
        r->SetXM("张" + nsrid);
        r->SetZZLX("201");
        r->SetZZHM(Zzhm(nsrid));
        r->SetSYSBM(sysbm);
        r->SetBDSXRQ("2024-01-01");
        r->SetNDBF(A("2400"));
        r->SetYDBF(A("200"));
        r->SetBQKCJE(A(amount));
        r->SetBDZT("01");
        return r;
    }
    Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItem> Pension(const std::string& nsrid, const std::string& bsjym,
                                              const char* amount) {
        Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItem> r = PlatformTest::Pension()->NewItem();
        r->SetPushtotaxID("P" + nsrid);
        r->SetNsrID(nsrid);
        r->SetXM("张" + nsrid);
        r->SetZZLX("201");
        r->SetZZHM(Zzhm(nsrid));
        r->SetSYYLZHBH("ZH" + nsrid);
        r->SetBSJYM(bsjym);
        r->SetSBKCYF(kMonth);
        r->SetYDBF(A(amount));
        r->SetBQKCJE(A(amount));
        return r;
    }
    std::string Deduction(const char* table, const char* column, const std::string& nsrid) {
        return Scalar(std::string("SELECT group_concat(printf('%.2f', ") + column + "), '/') FROM " + table +
                      " WHERE KJYWRID = 7 AND NSRID = '" + nsrid + "'");
    }
};

TEST_F(Import, HealthGoodBadAndDuplicateRecords) {
    for (const char* id : {"1", "2", "3", "4"})
        AddPayee(id);
    AddIncome("KWO_YKYJ_GZXJB", "1", "0101", "8000");
    AddIncome("KWO_YKYJ_GZXJB", "2", "0101", "8000");
    AddIncome("KWO_YKYJ_GZXJB", "3", "0101", "8000", "150");
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> records = PlatformTest::Health()->NewItems();
    records->AddItem(Health("1", "201512345678901231", "200").get());
    records->AddItem(Health("1", "201612345678901231", "180").get());  // the same payee again
    records->AddItem(Health("2", "201412345678901231", "200").get());  // breaks the code rule
    records->AddItem(Health("3", "201512345678901241", "200").get());  // already deducted
    records->AddItem(Health("4", "201512345678901251", "200").get());  // no income row

    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = PlatformTest::Health();
    ASSERT_EQ(m->ImportToDKDJ(records.get(), "0100", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    const std::string report = m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(report.rfind("自动扣除结果信息\r\n" + std::string(51, '='), 0), 0u) << report;
    EXPECT_NE(report.find("本次需自动扣除5人，其中成功1人，失败4人。"), std::string::npos) << report;
    EXPECT_NE(report.find("中税前扣除[商业健康保险]200.00"), std::string::npos) << report;
    EXPECT_NE(report.find("税优识别码不符合规则，请修改。"), std::string::npos) << report;
    EXPECT_NE(report.find("中税前扣除[商业健康保险]150.00"), std::string::npos) << report;
    EXPECT_NE(report.find("姓名[张4] 证照类型[居民身份证] 证照号码[" + Zzhm("4") + "] 未填写["),
              std::string::npos)
        << report;

    EXPECT_EQ(Deduction("KWO_YKYJ_GZXJB", "SYJKBX", "1"), "200.00");
    EXPECT_EQ(Deduction("KWO_YKYJ_GZXJB", "SYJKBX", "2"), "0.00");
    EXPECT_EQ(Deduction("KWO_YKYJ_GZXJB", "SYJKBX", "3"), "150.00");
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB"), 1);
    EXPECT_EQ(Scalar("SELECT SYSBM || '/' || BQKCJE || '/' || LSID || '/' || QSRQ FROM KWO_YKYJ_SYJKBXMXB"),
              "201512345678901231/200/L1/2024-06-01");

    // The stored platform records now show the payee as deducted.
    ASSERT_EQ(m->SaveObjects(records.get(), nullptr), 0);
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> listed;
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXQueryCondition> deducted = m->NewQueryCondition();
    deducted->SetDKZT("1");
    ASSERT_EQ(m->LoadObjects(listed, deducted.get(), nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    // Payee 1 twice (both of its records) and payee 3, whose row had its own deduction.
    ASSERT_EQ(listed->GetCount(), 3);
    EXPECT_EQ(listed->GetItemAt(0)->GetGH(), "G1");
}

TEST_F(Import, EveryRecordRefusedChangesNothing) {
    AddPayee("1");
    AddIncome("KWO_YKYJ_GZXJB", "1", "0101", "8000");
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> records = PlatformTest::Health()->NewItems();
    records->AddItem(Health("1", "", "200").get());
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = PlatformTest::Health();
    ASSERT_EQ(m->ImportToDKDJ(records.get(), "0100", nullptr), 0);
    EXPECT_NE(m->GetErrorInfo()->GetErrorMsg().find("本次需自动扣除1人，其中成功0人，失败1人。"),
              std::string::npos);
    EXPECT_EQ(Deduction("KWO_YKYJ_GZXJB", "SYJKBX", "1"), "0.00");
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB"), 0);
    EXPECT_EQ(m->ImportToDKDJ(records.get(), "0402", nullptr), -1);
}

TEST_F(Import, RowsThatDidNotLoadStopTheImport) {
    AddPayee("1");
    Exec("DROP TABLE KWO_YKYJ_GZXJB");
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> records = PlatformTest::Health()->NewItems();
    records->AddItem(Health("1", "201512345678901231", "200").get());
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = PlatformTest::Health();
    EXPECT_EQ(m->ImportToDKDJ(records.get(), "0100", nullptr), -1);
    const std::string message = m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(message.find("未填写"), std::string::npos) << message;
    EXPECT_EQ(message.rfind("加载[", 0), 0u) << message;
}

TEST_F(Import, PayeeIdsAreCompletedWithinTheAgent) {
    AddPayee("9", 8);  // another agent's payee of the document
    Exec("INSERT INTO KWO_YKYJ_SYJKBXMXB_ZBX (KJYWRID, SDYF, ZZLX, ZZHM) VALUES (7, '202406', '201', '" +
         Zzhm("9") + "')");
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = PlatformTest::Health();
    ASSERT_TRUE(m->SyncInfoFormNSRJCXXB());
    EXPECT_EQ(Scalar("SELECT ifnull(NSRID, '') FROM KWO_YKYJ_SYJKBXMXB_ZBX"), "");
    AddPayee("9");
    ASSERT_TRUE(m->SyncInfoFormNSRJCXXB());
    EXPECT_EQ(Scalar("SELECT NSRID FROM KWO_YKYJ_SYJKBXMXB_ZBX"), "9");
}

TEST_F(Import, PensionOneCapPerPayeeAndMonth) {
    AddPayee("1", kAgent, 29);  // not employees: labour remuneration is theirs
    AddPayee("2", kAgent, 29);
    // Two labour rows of payee 1: 6 % of their 5000.00 is one cap of 300.00.
    AddIncome("KWO_YKYJ_FGZXJB", "1", "0401", "3000");
    AddIncome("KWO_YKYJ_FGZXJB", "1", "0401", "2000");
    AddIncome("KWO_YKYJ_FGZXJB", "2", "0401", "30000");
    // A schedule row of payee 2's account with another check code stays as it is.
    Exec(
        "INSERT INTO KWO_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, NDBF, "
        "YDBF, "
        "BQKCJE, SJLY, LSID) VALUES (7, '2', '202406', 'ZH2', '202406', '202406', '1111', 0, 50, 50, 1, "
        "'OLD')");
    Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItems> records = PlatformTest::Pension()->NewItems();
    records->AddItem(Pension("1", "8064", "800").get());
    records->AddItem(Pension("1", "8065", "800").get());  // a second account of the same payee
    records->AddItem(Pension("2", "8064", "1200").get());
    Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> m = PlatformTest::Pension();
    ASSERT_EQ(m->ImportToDKDJ(records.get(), "0401", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    const std::string report = m->GetErrorInfo()->GetErrorMsg();
    EXPECT_NE(report.find("本次需自动扣除3人，其中成功2人，失败1人。"), std::string::npos) << report;
    EXPECT_NE(report.find("【300.00】"), std::string::npos) << report;
    EXPECT_NE(report.find("【1000.00】"), std::string::npos) << report;

    // A saved row is written anew, so the rows are told apart by their income.
    EXPECT_EQ(
        Scalar("SELECT group_concat(SRE || ':' || SYYLBX, '/') FROM (SELECT SRE, SYYLBX FROM KWO_YKYJ_FGZXJB "
               "WHERE NSRID = '1' ORDER BY SRE DESC)"),
        "3000:300/2000:0");
    EXPECT_EQ(Deduction("KWO_YKYJ_FGZXJB", "SYYLBX", "2"), "1000.00");
    EXPECT_EQ(Deduction("KWO_YKYJ_SYYLBXMXB", "BQKCJE", "1"), "300.00");
    EXPECT_EQ(
        Scalar("SELECT group_concat(BSJYM || ':' || BQKCJE || ':' || LSID, '/') FROM KWO_YKYJ_SYYLBXMXB "
               "WHERE NSRID = '2'"),
        "1111:50:OLD/8064:1000:P2");
}

// The pension cap is the payee's for the month, whatever income item carries it: a payee whose rows of
// another item already carry a deduction is reported as deducted there. Wage and labour rows of one
// month load for an employee and for a labourer only, so the second import follows a corrected
// employment of the month; a bonus row's deduction was entered.
TEST_F(Import, PensionOneCapAcrossIncomeItems) {
    const struct {
        const char* id;
        int employment;     // of the first import, or of the entered deduction
        const char* first;  // the first import; null: the bonus row carries an entered deduction
        int correctedTo;    // the employment of the second import
        const char* second;
        const char* carrier;  // the item named as already deducting
        const char* amount;
        const char* wage;  // the rows' deductions afterwards
        const char* labour;
    } cases[] = {
        {"5", 10, "0100", 29, "0401", "0101", "1000.00", "1000.00", "0.00"},
        {"6", 29, "0401", 10, "0100", "0401", "1000.00", "0.00", "1000.00"},
        {"7", 10, nullptr, 10, "0100", "0103", "300.00", "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Ref<kwo::TNsrItem> payee = AddPayee(c.id, kAgent, c.employment);
        AddIncome("KWO_YKYJ_GZXJB", c.id, "0101", "30000");
        AddIncome("KWO_YKYJ_FGZXJB", c.id, "0401", "30000");
        if (!c.first)
            AddIncome("KWO_YKYJ_QNJMXB", c.id, "0103", "30000", "0", "300");
        Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItems> records = PlatformTest::Pension()->NewItems();
        records->AddItem(Pension(c.id, "8064", "1000").get());
        if (c.first) {
            Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> m = PlatformTest::Pension();
            ASSERT_EQ(m->ImportToDKDJ(records.get(), c.first, nullptr), 0)
                << m->GetErrorInfo()->GetErrorMsg();
            ASSERT_NE(m->GetErrorInfo()->GetErrorMsg().find("成功1人"), std::string::npos)
                << m->GetErrorInfo()->GetErrorMsg();
        }
        payee->MonthStates().front().sfgy = c.correctedTo;
        Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> m = PlatformTest::Pension();
        ASSERT_EQ(m->ImportToDKDJ(records.get(), c.second, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
        const std::string report = m->GetErrorInfo()->GetErrorMsg();
        EXPECT_NE(report.find("本次需自动扣除1人，其中成功0人，失败1人。"), std::string::npos) << report;
        EXPECT_NE(report.find("已在[" + kwo::GetSDXMCodeDict()->GetNameByCode(c.carrier) +
                              "]项目中税前扣除[税延养老保险]" + c.amount),
                  std::string::npos)
            << report;
        EXPECT_EQ(Deduction("KWO_YKYJ_GZXJB", "SYYLBX", c.id), c.wage);
        EXPECT_EQ(Deduction("KWO_YKYJ_FGZXJB", "SYYLBX", c.id), c.labour);
        // The first import's schedule row stays as it was written.
        EXPECT_EQ(Count("KWO_YKYJ_SYYLBXMXB", std::string("NSRID = '") + c.id + "'"), c.first ? 1 : 0);
    }
}

// The month run with the calculation's own services, as the module registers them.
class ImportThenRun : public Import {
  protected:
    void SetUp() override {
        Import::SetUp();
        if (HasFatalFailure())
            return;
        kwo::kPreviousClasses.Register();
        kwo::kTaxCalcManagerClasses.Register();
        for (const kwo::Guid& iid : {kwo::IYKYJTaxCalcManager::IID, kwo::IYKYJPreviousTaxManager::IID}) {
            const std::string key = iid.ToString();
            ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)));
        }
    }
    void TearDown() override {
        kwo::kTaxCalcManagerClasses.Unregister();
        kwo::kPreviousClasses.Unregister();
        Import::TearDown();
    }
    kwo::Amount WageTax(const std::string& nsrid) {
        return A(Scalar("SELECT printf('%.2f', YNSE) FROM KWO_YKYJ_GZXJJSB WHERE NSRID = '" + nsrid + "'")
                     .c_str());
    }
    // The payee's tax of the month over the wage and the labour remuneration.
    std::string MonthTax(const std::string& nsrid) {
        return Scalar(
            "SELECT printf('%.2f', (SELECT ifnull(SUM(YNSE), 0) FROM KWO_YKYJ_GZXJJSB WHERE NSRID = '" +
            nsrid + "') + (SELECT ifnull(SUM(YNSE), 0) FROM KWO_YKYJ_FGZXJJSB WHERE NSRID = '" + nsrid +
            "'))");
    }
};

// A policy deducted in the wage rows is not deducted again in the labour remuneration of the same
// month: the month's tax is that of the same payee with the policy deducted once.
TEST_F(ImportThenRun, HealthInsuranceIsDeductedOncePerPayeeAndMonth) {
    Ref<kwo::TNsrItem> twice = AddPayee("8");
    AddPayee("9");
    for (const char* id : {"8", "9"}) {
        AddIncome("KWO_YKYJ_GZXJB", id, "0101", "30000");
        AddIncome("KWO_YKYJ_FGZXJB", id, "0401", "30000");
    }
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> records = PlatformTest::Health()->NewItems();
    records->AddItem(Health("8", "201512345678901231", "200").get());
    records->AddItem(Health("9", "201512345678901241", "200").get());
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m = PlatformTest::Health();
    ASSERT_EQ(m->ImportToDKDJ(records.get(), "0100", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_NE(m->GetErrorInfo()->GetErrorMsg().find("成功2人"), std::string::npos);

    twice->MonthStates().front().sfgy = 29;  // now a labour payee, as the labour rows want
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> again = PlatformTest::Health()->NewItems();
    again->AddItem(Health("8", "201512345678901231", "200").get());
    m = PlatformTest::Health();
    ASSERT_EQ(m->ImportToDKDJ(again.get(), "0401", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    const std::string report = m->GetErrorInfo()->GetErrorMsg();
    EXPECT_NE(report.find("本次需自动扣除1人，其中成功0人，失败1人。"), std::string::npos) << report;
    EXPECT_NE(report.find("已在[" + kwo::GetSDXMCodeDict()->GetNameByCode("0101") +
                          "]中税前扣除[商业健康保险]200.00，无需进行商业健康险税优抵扣。"),
              std::string::npos)
        << report;
    EXPECT_EQ(Deduction("KWO_YKYJ_FGZXJB", "SYJKBX", "8"), "0.00");
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "NSRID = '8'"), 1);

    twice->MonthStates().front().sfgy = 10;
    Exec("UPDATE KWO_YKYJ_GZXJB SET GXBZ = 1");
    Exec("UPDATE KWO_YKYJ_FGZXJB SET GXBZ = 1");
    Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    ASSERT_TRUE(calc);
    ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << calc->GetErrorInfo()->GetErrorMsg();
    EXPECT_NE(MonthTax("8"), "0.00");
    EXPECT_EQ(MonthTax("8"), MonthTax("9"));
}

// A pension deduction imported after the month was calculated is recalculated by the next run: the
// import marks the row changed, which is how the run finds its work.
TEST_F(ImportThenRun, ImportedDeductionIsRecalculated) {
    AddPayee("1");
    AddIncome("KWO_YKYJ_GZXJB", "1", "0101", "40000");
    Exec("UPDATE KWO_YKYJ_GZXJB SET GXBZ = 1");
    Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
    ASSERT_TRUE(calc);
    ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << calc->GetErrorInfo()->GetErrorMsg();
    const Amount before = WageTax("1");
    ASSERT_GT(before, Amount());
    ASSERT_EQ(Count("KWO_YKYJ_GZXJB", "GXBZ = 1"), 0);

    Ref<kwo::IKWO_YKYJ_ZBXSYYLBXItems> records = PlatformTest::Pension()->NewItems();
    records->AddItem(Pension("1", "8064", "1000").get());
    Ref<kwo::TKWO_YKYJ_ZBXSYYLBXManager> m = PlatformTest::Pension();
    ASSERT_EQ(m->ImportToDKDJ(records.get(), "0100", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "NSRID = '1' AND GXBZ = 1"), 1);

    ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << calc->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(calc->GetLastRun().payees, 1);
    // 1000.00 less taxable income at the 3 % rate of the first bracket.
    EXPECT_EQ(WageTax("1"), before - A("30"));
}

}  // namespace

}  // namespace ykyj_platform_test
