// The month's tax as the law gives it where the rows could give another: serious illness stays out of
// the monthly withholding (also in rows stored before), a new row never takes a stored income out of the
// month, and the bonus is taxed on its own only while the policy runs and once a year. The expected
// taxes are worked out here from the law: wages cumulative from January with 5,000 a month deducted, 3 %
// up to 36,000; the bonus by a twelfth of it in the monthly table.

#include <gtest/gtest.h>

#include "CalcManagerFixture.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "withholding/managers/WageManager.h"

namespace ykyj_calc_test {
namespace {

class WithholdingLawTest : public CalcManagerTest {
  protected:
    // The income month switched for every service, with the earlier periods fetched as the clerk does.
    void SwitchTo(const std::string& month) {
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr));
        Ref<kwo::IYKYJDeclareManager> dm = kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
        ASSERT_TRUE(dm);
        dm->SetSDYF(month);
    }
    // The month run; the tax of the payee's wages of the month.
    Amount WageTax(const std::string& nsrid) {
        Ref<kwo::IYKYJPreviousTaxManager> previous = kwo::GetYKYJPreviousTaxManager();
        Ref<kwo::IYKYJPreviousTaxItems> items;
        EXPECT_EQ(previous->Download("tbsLocal", items, nullptr), 0)
            << previous->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << mgr_->GetErrorInfo()->GetErrorMsg();
        return Money("SELECT YNSE FROM KWO_YKYJ_GZXJJSB WHERE NSRID = '" + nsrid + "'");
    }
    Ref<kwo::IKWO_YKYJ_TaxItem> Wage(kwo::TWageItemManager* m, kwo::INsrItem* payee, const char* income,
                                     int from, int to) {
        Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m, payee);
        row->SetQSRQ(*kwo::DateTime::FromParts(2026, 1, from));
        row->SetZZRQ(*kwo::DateTime::FromParts(2026, 1, to));
        row->SetSRE(A(income));
        return row;
    }
};

// A row stored before serious illness left the wage rows (20,000 in January with 5,000 of it): the
// upgrade takes it out of the month's deductions, so the tax is (20,000 − 5,000) × 3 % = 450.00, not
// 300.00. A month already declared keeps its rows as declared.
TEST_F(WithholdingLawTest, SeriousIllnessStoredOnAWageRowNoLongerLowersTheMonthsTax) {
    AddPayee("S1");
    SwitchTo("202601");
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, DBYLZC, BQZXFJKCHJ, "
        "KCJJCHJ, DBYLZCLJ, ZXFJKCHJLJ, GXBZ) VALUES "
        "(7, 'S1', 'w1', '2026-01-01', '2026-01-31', '202601', '0101', 20000, 5000, 5000, 10000, 5000, 5000, "
        "1),"
        "(7, 'S1', 'w0', '2025-12-01', '2025-12-31', '202512', '0101', 20000, 5000, 5000, 10000, 5000, 5000, "
        "0)");
    Exec("INSERT INTO KWO_YKYJ_SBZB(KJYWRID, SDYF, SBCS, SBBZ) VALUES (7, '202512', 1, 2)");
    Exec("UPDATE CSB SET CSZ = '2.0.7' WHERE CSLX = 'VERSION' AND CSM = '22660100010000'");
    ASSERT_EQ(kwo_test::LiftSchema(db_.get(), ""), "");
    EXPECT_EQ(
        Scalar("SELECT DBYLZC || ',' || DBYLZCLJ || ',' || BQZXFJKCHJ || ',' || ZXFJKCHJLJ || ',' || KCJJCHJ "
               "FROM KWO_YKYJ_GZXJB WHERE WYID = 'w1'"),
        "0,0,0,0,5000");
    EXPECT_EQ(
        Scalar("SELECT DBYLZC || ',' || DBYLZCLJ || ',' || ZXFJKCHJLJ FROM KWO_YKYJ_GZXJB WHERE WYID = 'w0'"),
        "5000,5000,5000");
    EXPECT_EQ(WageTax("S1"), A("450"));
}

// 10,000 stored for January, then a new row of 8,000 for the same payee and period: refused, so the
// month keeps 10,000: (10,000 − 5,000) × 3 % = 150.00, not the 90.00 of 8,000 alone. The clerk's
// confirmed replacement gives 90.00; two halves of the month give (18,000 − 5,000) × 3 % = 390.00.
TEST_F(WithholdingLawTest, ANewRowNeverTakesAStoredIncomeOutOfTheMonth) {
    Ref<kwo::INsrItem> payee = AddPayee("R1");
    SwitchTo("202601");
    struct Case {
        const char* name;
        int from, to;  // the new row's days of January
        const char* options;
        const char* tax;
    };
    for (const Case& c : {Case{"the same period", 1, 31, "SAVETYPE=INSERT;", "150"},
                          {"the same period, replaced as asked", 1, 31, "SAVETYPE=INSERT;OVERWRITE=1;", "90"},
                          {"the other half of the month", 16, 31, "SAVETYPE=INSERT;", "390"}}) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM KWO_YKYJ_GZXJB");
        Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
        rows->AddTaxItem(Wage(m.get(), payee.get(), "10000", 1, c.from == 16 ? 15 : 31).get());
        ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        rows = m->NewTaxItems();
        rows->AddTaxItem(Wage(m.get(), payee.get(), "8000", c.from, c.to).get());
        m->SaveObjects(rows.get(), c.options, nullptr);
        EXPECT_EQ(WageTax("R1"), A(c.tax));
    }
}

// The bonus of December 2027 is taxed on its own: 36,000 / 12 = 3,000 at 3 %, 1,080.00. From January
// 2028 the policy has ended: the row and the month run refuse it and say how to fill it in.
TEST_F(WithholdingLawTest, TheBonusIsTaxedOnItsOwnUntilThePolicyEnds) {
    Ref<kwo::INsrItem> payee = AddPayee("B1");
    const std::string reason =
        "]不适用全年一次性奖金单独计税的政策，全年一次性奖金应并入当月工资薪金所得计算纳税";
    for (const char* month : {"202712", "202801"}) {
        SCOPED_TRACE(month);
        SwitchTo(month);
        Exec("DELETE FROM KWO_YKYJ_QNJMXB");
        Exec("DELETE FROM KWO_YKYJ_QNJMXJSB");
        const bool apart = std::string(month) == "202712";
        Ref<kwo::TBonusItemManager> m = NewManager<kwo::TBonusItemManager>();
        Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), payee.get());
        row->SetSRE(A("36000"));
        row->Calc("");
        m->VerifyObject(row.get(), "1");
        EXPECT_EQ(row->GetErrorMsg().find(reason) == std::string::npos, apart) << row->GetErrorMsg();

        const std::string first =
            std::string(month).substr(0, 4) + "-" + std::string(month).substr(4) + "-01";
        Exec(
            "INSERT INTO KWO_YKYJ_QNJMXB(KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES (7, 'B1', "
            "'" +
            first + "', '" + first + "', '" + month + "', '0103', 36000, 1)");
        const int result = mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr));
        if (apart) {
            EXPECT_EQ(result, 0) << mgr_->GetErrorInfo()->GetErrorMsg();
            EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_QNJMXJSB WHERE NSRID = 'B1'"), A("1080"));
        } else {
            ASSERT_EQ(result, 1) << mgr_->GetErrorInfo()->GetErrorMsg();
            const std::string file = mgr_->GetErrorInfo()->GetErrorMsg();
            const std::string bytes = kwo::LoadStringFromFile(file);
            const std::string text = kwo::GbkToUtf8(bytes).value_or(bytes);
            EXPECT_NE(text.find("所得月份[202801" + reason), std::string::npos) << text;
            EXPECT_EQ(Count("KWO_YKYJ_QNJMXJSB"), 0);
        }
    }
}

// The separate method is the taxpayer's once a calendar year (国税发〔2005〕9号, kept by 财税〔2018〕164号
// and 财政部 税务总局公告2023年第30号 to the end of 2027): a bonus of 36,000 in January 2026 is taxed apart,
// 36,000 × 3 % = 1,080.00 (a twelfth, 3,000, in the 3 % band); a second one of 12,000 in March is refused
// on its row, naming the first and sending it to March's wages, and the month run refuses it too where
// it was stored before; January's own bonus may still be replaced there (48,000: a twelfth of 4,000 at
// 10 % less 210, 4,590.00); January 2027's bonus of 12,000 is the first of its year, 360.00.
TEST_F(WithholdingLawTest, TheBonusIsTaxedApartOnceAYear) {
    Ref<kwo::INsrItem> payee = AddPayee("B1");
    // The monthly table of the law by a twelfth of the bonus.
    auto apart = [](int64_t income) {
        struct Band {
            int64_t upTo, percent, quick;
        };
        for (const Band& b : {Band{3000, 3, 0}, {12000, 10, 210}, {25000, 20, 1410}, {35000, 25, 2660}})
            if (income / 12 <= b.upTo)
                return Amount::FromYuan(income * b.percent / 100 - b.quick);
        return Amount();
    };
    auto bonus = [&](const char* income) {
        Ref<kwo::TBonusItemManager> m = NewManager<kwo::TBonusItemManager>();
        Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), payee.get());
        row->SetSRE(A(income));
        row->Calc("");
        return row;
    };
    auto save = [&](kwo::IKWO_YKYJ_TaxItem* row, const char* options) {
        Ref<kwo::TBonusItemManager> m = NewManager<kwo::TBonusItemManager>();
        EXPECT_EQ(m->VerifyObject(row, "1"), 0) << row->GetErrorMsg();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
        rows->AddTaxItem(row);
        EXPECT_EQ(m->SaveObjects(rows.get(), options, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    };
    auto run = [&](const std::string& month) {
        EXPECT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << mgr_->GetErrorInfo()->GetErrorMsg();
        return Money("SELECT YNSE FROM KWO_YKYJ_QNJMXJSB WHERE NSRID = 'B1' AND SDYF = '" + month + "'");
    };
    const std::string second =
        "人员在[2026]年[01]月已填写[全年一次性奖金收入]信息。该月收入额[36000.00]"
        "元已按全年一次性奖金单独计税，"
        "一个纳税年度内全年一次性奖金只能单独计税一次，所得月份[202603]的奖金应并入当月工资薪金所得计算纳税，"
        "请在【正常工资薪金所得】中与当月工资一并填写。";

    SwitchTo("202601");
    save(bonus("36000").get(), "SAVETYPE=INSERT;");
    EXPECT_EQ(run("202601"), apart(36000));

    SwitchTo("202603");
    {
        Ref<kwo::IKWO_YKYJ_TaxItem> row = bonus("12000");
        Ref<kwo::TBonusItemManager> m = NewManager<kwo::TBonusItemManager>();
        EXPECT_EQ(m->VerifyObject(row.get(), "1"), -1);
        EXPECT_NE(row->GetErrorMsg().find(second), std::string::npos) << row->GetErrorMsg();
    }

    // January, the month that holds the year's bonus, replaces it.
    SwitchTo("202601");
    save(bonus("48000").get(), "SAVETYPE=INSERT;OVERWRITE=1;");
    EXPECT_EQ(Count("KWO_YKYJ_QNJMXB"), 1);
    EXPECT_EQ(run("202601"), apart(48000));

    // A second bonus stored before the rule was kept is refused by the month run, with its reason.
    SwitchTo("202603");
    Exec(
        "INSERT INTO KWO_YKYJ_QNJMXB(KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES (7, 'B1', "
        "'2026-03-01', '2026-03-31', '202603', '0103', 12000, 1)");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 1)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    const std::string bytes = kwo::LoadStringFromFile(mgr_->GetErrorInfo()->GetErrorMsg());
    const std::string text = kwo::GbkToUtf8(bytes).value_or(bytes);
    std::string named = second;
    named.replace(named.find("[36000.00]"), 10, "[48000.00]");
    EXPECT_NE(text.find("纳税人[张B1]证照号码[1101051980010B1]：" + named), std::string::npos) << text;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YKYJ_QNJMXJSB WHERE SDYF = '202603'"), "0");

    SwitchTo("202701");
    save(bonus("12000").get(), "SAVETYPE=INSERT;");
    EXPECT_EQ(run("202701"), apart(12000));
}

}  // namespace
}  // namespace ykyj_calc_test
