#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "CalcManagerFixture.h"
#include "declaring/testing/ChangedDicts.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "payees/testing/StoredPayee.h"
#include "testing/ProgressPipe.h"

namespace ykyj_calc_test {

class MonthRunTest : public CalcManagerTest {
  protected:
    // One month of every kind; the expected taxes follow from the rate tables (wages cumulative from
    // January with 5000 a month deducted).
    void FillEveryKind() {
        for (const char* id : {"P1", "P2", "P3", "P4", "P5", "P6"})
            AddPayee(id);
        WageRow("P1", "0101", "36000");
        WageRow("P1", "0104", "24000");
        LabourRow("P2", "0401", "L1", "3000", "800");
        LabourRow("P2", "0401", "L2", "5000", "1000");
        LabourRow("P2", "0501", "G1", "10000", "2000");
        LabourRow("P3", "0402", "B1", "10000");
        KindRow("KWO_YKYJ_QNJMXB", "P4", "0103", "36000");
        KindRow("KWO_YKYJ_NJLQMXB", "P5", "0110", "12000", ", FTYFS, SFYCXLQ", ", 4, 1");
        KindRow("KWO_YKYJ_JCLDHTYCXBCB", "P6", "0108", "50000");
        KindRow("KWO_YKYJ_TQTXMXB", "P6", "0111", "100000", ", YearNum", ", 2");
        KindRow("KWO_YKYJ_GRGQJLSRMXB", "P1", "0109", "50000", ", LJSRE", ", 0");
    }
};

TEST_F(MonthRunTest, ComputesStoresAndSummarizesEveryKind) {
    FillEveryKind();
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    const kwo::TaxCalcRunReport run = mgr_->GetLastRun();
    EXPECT_TRUE(run.committed);
    ASSERT_EQ(run.kinds.size(), 7u);
    for (const auto& k : run.kinds)
        EXPECT_TRUE(k.ran) << k.kind << ": " << k.message;

    // Wages: 60000 − 6 × 5000 = 30000 at 3 %, split 60/40 over the two wage items.
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_GZXJJSB WHERE NSRID = 'P1'"), A("900"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_GZXJFCB WHERE NSRID = 'P1' AND SDXM = '0101'"), A("540"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_GZXJFCB WHERE NSRID = 'P1' AND SDXM = '0104'"), A("360"));
    EXPECT_EQ(Money("SELECT JCFY FROM KWO_YKYJ_GZXJFCB WHERE NSRID = 'P1' AND SDXM = '0104'"), Amount());
    EXPECT_EQ(Money("SELECT JCFY FROM KWO_YKYJ_GZXJFCB WHERE NSRID = 'P1' AND SDXM = '0101'"), A("30000"));
    // Two payments of one payee give two results, joined back by WYID.
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB", "NSRID = 'P2' AND SDXM = '0401'"), 2);
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'G1'"), A("1600"));
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJLJJSB", "NSRID = 'P3' AND SDXM = '0402'"), 1);
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_QNJMXJSB WHERE NSRID = 'P4'"), A("1080"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_NJLQJSB WHERE NSRID = 'P5'"), A("360"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_JCLDHTYCXBCJSB WHERE NSRID = 'P6'"), A("2480"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_TQTXJSB WHERE NSRID = 'P6'"), A("4960"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_GRGQJLSRJSB WHERE NSRID = 'P1'"), A("2480"));
    // Every row used lost its change flag.
    for (const char* table : {"KWO_YKYJ_GZXJB", "KWO_YKYJ_FGZXJB", "KWO_YKYJ_QNJMXB", "KWO_YKYJ_NJLQMXB",
                              "KWO_YKYJ_JCLDHTYCXBCB", "KWO_YKYJ_TQTXMXB", "KWO_YKYJ_GRGQJLSRMXB"})
        EXPECT_EQ(Count(table, "GXBZ = 1"), 0) << table;
    // A second run finds nothing to do.
    EXPECT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0);
    EXPECT_EQ(mgr_->GetLastRun().payees, 0);

    ASSERT_TRUE(mgr_->Summarize(nullptr)) << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT SBRS FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202406'"), "6");
    // Entries as the kind managers count them, the annuity's and the cumulative commissions' included
    // (the wage manager counts the rows of its item "0101": 10 of the 11 rows).
    EXPECT_EQ(Scalar("SELECT SBRC FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202406'"), "10");
    // The month's income of every kind; the tax to pay of every result.
    EXPECT_EQ(Money("SELECT SRE FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202406'"), A("336000"));
    const Amount labour = Money("SELECT SUM(YBTSE) FROM KWO_YKYJ_FGZXJJSB WHERE SDXM = '0401'");
    const Amount ybtse =
        A("900") + labour + A("1600") + A("1080") + A("360") + A("2480") + A("4960") + A("2480");
    EXPECT_EQ(Money("SELECT YBTSE FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202406'"), ybtse);
    EXPECT_EQ(Money("SELECT YINGKJSE FROM KWO_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '202406'"), ybtse);
}

// A result per payee and item covers all of the payee's rows of it in the month: two periods of a
// bonus or an equity incentive, two payments of a cumulative commission. P1 has the rows apart, P2 the
// same income in one row; each of P1's amounts alone would give a different tax.
// Author's remuneration and royalties are taxed at the proportional rate of their formulas in the
// month: the month run stores the law's 20 % with the shipped formulas, and 25 % once the formulas give
// royalties that rate from June and author's remuneration 15 %.
TEST_F(MonthRunTest, AuthorsAndRoyaltiesAreTaxedAtTheFormulasRateOfTheMonth) {
    AddPayee("P2");
    LabourRow("P2", "0501", "G1", "10000", "2000");
    LabourRow("P2", "0601", "T1", "5000", "1000");
    struct Case {
        bool changed;
        int64_t author, royalty;  // percent
    };
    for (const Case& c : {Case{false, 20, 20}, {true, 15, 25}}) {
        SCOPED_TRACE(c.changed ? "changed formulas" : "shipped formulas");
        if (c.changed) {
            kwo_test::UseChangedDict(dir_ / "changed", "JSGS.formula", [](std::string text) {
                text = kwo_test::ItemRateFrom(text, "item 0501 from 201901", "202406", "15");
                return kwo_test::ItemRateFrom(text, "item 0601,0803", "202406", "25");
            });
            Exec("UPDATE KWO_YKYJ_FGZXJB SET GXBZ = 1");
        }
        ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << mgr_->GetErrorInfo()->GetErrorMsg();
        // The taxable amount is the income less its expenses.
        EXPECT_EQ(Money("SELECT SL FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'G1'"), Amount::FromYuan(c.author));
        EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'G1'"),
                  Amount::FromYuan((10000 - 2000) * c.author / 100));
        EXPECT_EQ(Money("SELECT SL FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'T1'"), Amount::FromYuan(c.royalty));
        EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'T1'"),
                  Amount::FromYuan((5000 - 1000) * c.royalty / 100));
    }
}

TEST_F(MonthRunTest, SeveralRowsOfAnItemMakeOneResultOfTheirSums) {
    AddPayee("P1");
    AddPayee("P2");
    const struct {
        const char* income;
        const char* calc;
        const char* sdxm;
        const char* first;
        const char* second;
        const char* whole;
        const char* ynse;  // empty: as the tax of the whole in one row
    } cases[] = {
        {"KWO_YKYJ_QNJMXB", "KWO_YKYJ_QNJMXJSB", "0103", "18006", "18006", "36012", "3391.2"},
        {"KWO_YKYJ_GRGQJLSRMXB", "KWO_YKYJ_GRGQJLSRJSB", "0109", "30000", "20000", "50000", "2480"},
        {"KWO_YKYJ_FGZXJB", "KWO_YKYJ_FGZXJLJJSB", "0402", "30000", "20000", "50000", ""},
    };
    for (const auto& c : cases) {
        if (std::string(c.sdxm) == "0402") {
            LabourRow("P1", c.sdxm, "B1", c.first);
            LabourRow("P1", c.sdxm, "B2", c.second);
            LabourRow("P2", c.sdxm, "B3", c.whole);
            continue;
        }
        KindRow(c.income, "P1", c.sdxm, c.first);
        Exec(
            std::string("INSERT INTO ") + c.income +
            "(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES(7, 'P1', 'P1-5', '2024-05-01', "
            "'2024-05-31', '202406', " +
            Q(c.sdxm) + ", " + c.second + ", 1)");
        KindRow(c.income, "P2", c.sdxm, c.whole);
    }
    auto check = [&](const char* stage) {
        for (const auto& c : cases) {
            const std::string where = std::string(" WHERE SDXM = '") + c.sdxm + "' AND NSRID = ";
            EXPECT_EQ(Count(c.calc, std::string("SDXM = '") + c.sdxm + "' AND NSRID = 'P1'"), 1)
                << stage << c.sdxm;
            const Amount whole = Money(std::string("SELECT YNSE FROM ") + c.calc + where + "'P2'");
            EXPECT_EQ(Money(std::string("SELECT YNSE FROM ") + c.calc + where + "'P1'"), whole)
                << stage << c.sdxm;
            if (*c.ynse) {
                EXPECT_EQ(whole, A(c.ynse)) << c.sdxm;
            }
            EXPECT_EQ(Count(c.income, "GXBZ = 1"), 0) << stage << c.sdxm;
        }
    };
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    check("first run ");
    // One changed row brings its unchanged sibling back into the result.
    for (const auto& c : cases)
        Exec(std::string("UPDATE ") + c.income + " SET GXBZ = 1 WHERE NSRID = 'P1' AND SDXM = '" + c.sdxm +
             "' AND SRE = " + c.second);
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    check("one row changed ");
}

// The cumulative special additional deduction is the payee's figure of the year: two wage rows of the
// month (two periods of one item, each carrying it as the automatic fill writes it) take it once, as
// the same payee with one row does.
TEST_F(MonthRunTest, TheCumulativeSpecialDeductionCountsOncePerPayeeAndMonth) {
    AddPayee("P1");
    AddPayee("P2");
    WageRow("P1", "0101", "40000");
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES(7, 'P1', "
        "'P1-5', '2024-05-01', '2024-05-31', '202406', '0101', 32000, 1)");
    WageRow("P2", "0101", "72000");
    Exec("UPDATE KWO_YKYJ_GZXJB SET SYLRZCLJ = 12000, ZXFJKCHJLJ = 12000");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    // 72000 − 6 × 5000 − 12000 = 30000 at 3 %; twice the deduction would leave 540.
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_GZXJJSB WHERE NSRID = 'P2'"), A("900"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_GZXJJSB WHERE NSRID = 'P1'"), A("900"));
}

TEST_F(MonthRunTest, LoadsEachKindAndBothLabourPartsTogether) {
    FillEveryKind();
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    const struct {
        const char* sdxm;
        const char* params;
        int count;
    } cases[] = {
        {"0100", "", 1},
        {"0400", "LWBC=ACCUMULATE;", 1},
        {"0400", "LWBC=INDIVIDUAL;", 2},
        {"0400", "", 3},
        {"0500", "", 1},
        {"0600", "", 0},
        {"0103", "", 1},
        {"0110", "", 1},
        {"0108", "", 1},
        {"0111", "", 1},
        {"0109", "", 1},
    };
    for (const auto& c : cases) {
        Ref<kwo::IYKYJCalcItems> items;
        Ref<kwo::IYKYJCalcItems> invalid;
        ASSERT_EQ(mgr_->LoadData(c.sdxm, items, invalid, nullptr, c.params), 0)
            << c.sdxm << c.params << mgr_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(items->GetCount(), c.count) << c.sdxm << " " << c.params;
        EXPECT_EQ(invalid->GetCount(), 0) << c.sdxm;
    }
    Ref<kwo::IYKYJCalcItems> items;
    Ref<kwo::IYKYJCalcItems> invalid;
    ASSERT_EQ(mgr_->LoadData("0400", items, invalid, nullptr, "LWBC=ACCUMULATE;"), 0);
    EXPECT_EQ(items->GetCalcItem(0)->GetSDZM(), "0402");
    EXPECT_EQ(mgr_->LoadData("0101", items, invalid, nullptr), -1);
    EXPECT_EQ(mgr_->GetErrorInfo()->GetErrorMsg(), "加载税款数据失败，0101不是有效的所得项目代码。");
    // A payee that left the list: its result is invalid and can be deleted.
    ASSERT_TRUE(nsr_->GetAllNsrItems()->RemoveNsrItem(
        nsr_->GetAllNsrItems()->GetNsrItem(nsr_->GetAllNsrItems()->IndexOfNSRID("P4")).get()));
    ASSERT_EQ(mgr_->LoadData("0103", items, invalid, nullptr), 0);
    ASSERT_EQ(invalid->GetCount(), 1);
    EXPECT_EQ(mgr_->DeleteInvalidItems(invalid.get()), 0) << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_QNJMXJSB"), 0);
    // A valid payee's result is refused.
    ASSERT_EQ(mgr_->LoadData("0110", items, invalid, nullptr), 0);
    EXPECT_EQ(mgr_->DeleteInvalidItems(items.get()), 1);
    EXPECT_NE(mgr_->GetErrorInfo()->GetErrorMsg().find("税款数据有效，不可删除。"), std::string::npos);
}

TEST_F(MonthRunTest, FailedPayeesGoIntoTheFailureFileAndTheRestIsCommitted) {
    for (int i = 0; i < 10; ++i)
        AddPayee("N" + std::to_string(i));
    for (int i = 0; i < 10; ++i)
        WageRow("N" + std::to_string(i), "0101", "40000");
    WageRow("GONE", "0101", "40000");                     // no such payee
    LabourRow("N1", "0401", "BAD", "1000", "0", "2000");  // tax-exempt above the income
    LabourRow("N2", "0501", "OK", "1000", "200");
    // N3's split rows cannot be written after its wage result was: nothing of N3 may stay.
    Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON KWO_YKYJ_GZXJFCB WHEN NEW.NSRID = 'N3' BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    const int result = mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr));
    ASSERT_EQ(result, 1) << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(mgr_->GetErrorInfo()->GetErrorCode(), 2);
    const std::string file = mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(std::filesystem::path(file).extension(), ".~tmp");
    const std::string text = Report(file);
    const auto gone = text.find("NSRID：GONE无对应人员。\r\n");
    const auto exempt = text.find("【免税收入】不能大于收入。\r\n");
    ASSERT_NE(gone, std::string::npos) << text;
    ASSERT_NE(exempt, std::string::npos) << text;
    EXPECT_LT(gone, exempt);  // wages first
    EXPECT_NE(text.find("执行数据库操作失败，请联系服务商。\r\n"), std::string::npos) << text;
    EXPECT_TRUE(kwo::GbkToUtf8(kwo::LoadStringFromFile(file)).has_value());
    // The others are stored and unflagged; the failed rows keep their flags for the next run.
    EXPECT_EQ(Count("KWO_YKYJ_GZXJJSB"), 9);
    EXPECT_EQ(Count("KWO_YKYJ_GZXJJSB", "NSRID = 'N3'"), 0);
    EXPECT_EQ(Count("KWO_YKYJ_GZXJFCB"), 9);
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "GXBZ = 1"), 2);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJB", "GXBZ = 1 AND WYID = 'BAD'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB", "WYID = 'OK'"), 1);
    const kwo::TaxCalcRunReport run = mgr_->GetLastRun();
    EXPECT_TRUE(run.committed);
    EXPECT_EQ(run.kinds[0].failed, 2);
    EXPECT_EQ(run.kinds[1].failed, 1);
}

// The payees of a month run lose their change flags together: a payee whose flags cannot be cleared
// is undone alone, its result not stored and its rows still flagged, and the others stay.
TEST_F(MonthRunTest, APayeeWhoseFlagsCannotBeClearedIsUndoneAlone) {
    const struct {
        const char* income;
        const char* result;
        int kind;  // its place in the run report
    } cases[] = {{"KWO_YKYJ_GZXJB", "KWO_YKYJ_GZXJJSB", 0}, {"KWO_YKYJ_FGZXJB", "KWO_YKYJ_FGZXJJSB", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        Exec(
            "DELETE FROM KWO_YKYJ_GZXJB; DELETE FROM KWO_YKYJ_FGZXJB; DELETE FROM KWO_YKYJ_GZXJJSB; "
            "DELETE FROM KWO_YKYJ_GZXJFCB; DELETE FROM KWO_YKYJ_FGZXJJSB; DROP TRIGGER IF EXISTS refuse");
        for (int i = 0; i < 5; ++i) {
            const std::string id = "W" + std::to_string(i);
            AddPayee(id);
            if (c.kind == 0)
                WageRow(id, "0101", "12000");
            else
                LabourRow(id, "0401", id + "-L", "3000", "800");
        }
        Exec(std::string("CREATE TRIGGER refuse BEFORE UPDATE OF GXBZ ON ") + c.income +
             " WHEN OLD.NSRID = 'W2' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 1)
            << mgr_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Count(c.result), 4);
        EXPECT_EQ(Count(c.result, "NSRID = 'W2'"), 0);
        EXPECT_EQ(Count("KWO_YKYJ_GZXJFCB", "NSRID = 'W2'"), 0);
        EXPECT_EQ(Count(c.income, "GXBZ = 1"), 1);
        EXPECT_EQ(Count(c.income, "GXBZ = 1 AND NSRID = 'W2'"), 1);
        EXPECT_EQ(mgr_->GetLastRun().kinds[static_cast<size_t>(c.kind)].failed, 1);
    }
}

// A payee's labour payments are saved and unflagged each on its own: one that fails keeps its flag
// beside the payee's saved ones and beside the other payees' payments, of one code or several.
TEST_F(MonthRunTest, AFailedLabourPaymentKeepsItsFlagBesideThePayeesSavedOnes) {
    for (const char* id : {"L1", "L2", "L3"})
        AddPayee(id);
    LabourRow("L1", "0401", "L1-A", "3000", "800");
    LabourRow("L2", "0401", "L2-A", "4000", "800");
    LabourRow("L2", "0401", "L2-BAD", "1000", "0", "2000");  // tax-exempt above the income
    LabourRow("L2", "0501", "L2-G", "10000", "2000");
    LabourRow("L3", "0401", "L3-A", "5000", "1000");
    LabourRow("L3", "0402", "L3-B", "10000");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 1)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJB", "GXBZ <> 0"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJB", "GXBZ = 1 AND WYID = 'L2-BAD'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB", "WYID = 'L2-BAD'"), 0);
    // Up to 4000 less 800, above it less 20 %, at 20 %; the author's remuneration less its 2000 at 20 %.
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'L1-A'"), A("440"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'L2-A'"), A("640"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'L2-G'"), A("1600"));
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'L3-A'"), A("800"));
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJLJJSB", "NSRID = 'L3' AND SDXM = '0402'"), 1);
    EXPECT_EQ(mgr_->GetLastRun().kinds[1].failed, 1);

    // Put right, the payment is computed on its own at the next run.
    Exec("UPDATE KWO_YKYJ_FGZXJB SET MSSD = 0, FY = 800 WHERE WYID = 'L2-BAD'");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(mgr_->GetLastRun().payees, 1);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJB", "GXBZ <> 0"), 0);
    // 1000 less 800, at 20 %.
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'L2-BAD'"), A("40"));
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB"), 5);
}

// A payment entered for two periods of the month has one result under its key, the run failing none.
TEST_F(MonthRunTest, APaymentOfTwoPeriodsIsStoredOnce) {
    AddPayee("L1");
    LabourRow("L1", "0401", "L1-A", "3000", "800");
    Exec(
        "INSERT INTO KWO_YKYJ_FGZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, FY, GXBZ) VALUES(7, "
        "'L1', 'L1-A', '2024-05-01', '2024-05-31', '202406', '0401', 5000, 1000, 1)");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB", "WYID = 'L1-A'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJB", "GXBZ <> 0"), 0);
}

// With no run of the month on record, the run takes every row of the month, whatever its flag says,
// and then none is left flagged.
TEST_F(MonthRunTest, TheFirstRunOfAMonthTakesEveryRowOfIt) {
    for (const char* id : {"R1", "R2", "R3"})
        AddPayee(id);
    WageRow("R1", "0101", "36000");
    WageRow("R2", "0101", "36000");
    LabourRow("R3", "0401", "R3-A", "3000", "800");
    Exec(
        "UPDATE KWO_YKYJ_GZXJB SET GXBZ = 0 WHERE NSRID = 'R1'; UPDATE KWO_YKYJ_GZXJB SET GXBZ = NULL WHERE "
        "NSRID = 'R2'; UPDATE KWO_YKYJ_FGZXJB SET GXBZ = NULL");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(mgr_->GetLastRun().payees, 3);
    // 36000 − 6 × 5000 at 3 %; 3000 less 800 at 20 %.
    for (const char* id : {"R1", "R2"})
        EXPECT_EQ(Money(std::string("SELECT YNSE FROM KWO_YKYJ_GZXJJSB WHERE NSRID = '") + id + "'"),
                  A("180"))
            << id;
    EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE WYID = 'R3-A'"), A("440"));
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "GXBZ IS NOT 0"), 0);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJB", "GXBZ IS NOT 0"), 0);
}

// The first run of a month takes every row of it however it came flagged, and leaves the rows of what
// failed flagged for the next run: a payee unknown to the agent, a labour payment that cannot be taxed.
TEST_F(MonthRunTest, TheFirstRunOfAMonthLeavesWhatFailedFlagged) {
    for (const char* id : {"F1", "F2"})
        AddPayee(id);
    WageRow("F1", "0101", "36000");
    WageRow("GONE", "0101", "36000");
    LabourRow("F1", "0401", "F1-BAD", "1000", "0", "2000");  // tax-exempt above the income
    LabourRow("F2", "0401", "F2-A", "3000", "800");
    Exec("UPDATE KWO_YKYJ_GZXJB SET GXBZ = 0; UPDATE KWO_YKYJ_FGZXJB SET GXBZ = NULL WHERE NSRID = 'F1'");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 1)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    const struct {
        const char* table;
        const char* where;
        int rows;
    } expected[] = {
        {"KWO_YKYJ_GZXJJSB", "NSRID = 'F1'", 1},
        {"KWO_YKYJ_FGZXJJSB", "WYID = 'F2-A'", 1},
        {"KWO_YKYJ_GZXJB", "GXBZ = 1 AND NSRID = 'GONE'", 1},
        {"KWO_YKYJ_GZXJB", "GXBZ IS NOT 0 AND NSRID = 'F1'", 0},
        {"KWO_YKYJ_FGZXJB", "GXBZ = 1 AND WYID = 'F1-BAD'", 1},
        {"KWO_YKYJ_FGZXJB", "GXBZ IS NOT 0 AND WYID = 'F2-A'", 0},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Count(e.table, e.where), e.rows) << e.table << " WHERE " << e.where;
}

// The run counts each payee with a changed row of the month once, as the list of payees still to
// compute shows them, and no row of a payee the agent does not have.
TEST_F(MonthRunTest, TheRunCountsEachPayeeToComputeOnce) {
    FillEveryKind();
    AddPayee("P7");
    Exec(
        "INSERT INTO KWO_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, GXBZ) VALUES (7, '202406', 'P7', "
        "'0101', 1000, 1)");
    LabourRow("P1", "0401", "P1-L", "2000");
    LabourRow("P4", "0401", "P4-L", "2000");
    WageRow("GONE", "0101", "40000");
    // P1 to P6 with rows of one kind or several, P7 with an earlier-period row only.
    EXPECT_EQ(mgr_->UnCalcClerkList()->GetCount(), 7);
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 1)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(mgr_->GetLastRun().payees, 7);
    EXPECT_EQ(mgr_->UnCalcClerkList()->GetCount(), 0);
}

TEST_F(MonthRunTest, AKindThatCannotRunFailsTheWholeRun) {
    AddPayee("P1");
    AddPayee("P6");
    WageRow("P1", "0101", "40000");
    // The early-retirement rows can no longer be read: their table lost a column the calculation needs.
    Exec(
        "DROP TABLE KWO_YKYJ_TQTXMXB; CREATE TABLE KWO_YKYJ_TQTXMXB(KJYWRID INTEGER, NSRID TEXT, SDYF TEXT, "
        "SDXM TEXT, SRE REAL, GXBZ INTEGER); INSERT INTO KWO_YKYJ_TQTXMXB VALUES(7, 'P6', '202406', '0111', "
        "100000, 1)");
    EXPECT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), -1);
    EXPECT_EQ(mgr_->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_NE(mgr_->GetErrorInfo()->GetErrorMsg().find("提前退休一次性补贴"), std::string::npos)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    const kwo::TaxCalcRunReport run = mgr_->GetLastRun();
    EXPECT_FALSE(run.committed);
    EXPECT_FALSE(run.kinds[4].ran);
    // Nothing of the run stays: the wages are not stored and still flagged.
    EXPECT_EQ(Count("KWO_YKYJ_GZXJJSB"), 0);
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "GXBZ = 1"), 1);
}

TEST_F(MonthRunTest, CleanDirtyDataRemovesResultsWhoseRowsAreGone) {
    AddPayee("P2");
    LabourRow("P2", "0401", "L1", "3000", "800");
    LabourRow("P2", "0501", "G1", "10000", "2000");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    Exec("DELETE FROM KWO_YKYJ_FGZXJB WHERE WYID = 'G1'");
    ASSERT_TRUE(mgr_->Init(nullptr)) << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB", "SDXM = '0501'"), 0);
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB", "SDXM = '0401'"), 1);
}

// A payee's wage results go with the month's wage rows: a row of another month keeps none of them,
// and a payee who still has one keeps them.
TEST_F(MonthRunTest, CleanDirtyDataRemovesWageResultsOfPayeesWithoutARowOfTheMonth) {
    for (const char* payee : {"W1", "W2", "W3"}) {
        AddPayee(payee);
        WageRow(payee, "0101", "9000");
    }
    WageRow("W3", "0101", "9000", "0", "202405");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(Count("KWO_YKYJ_GZXJJSB", "SDYF = '202406'"), 3);
    Exec("DELETE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'W1'");
    Exec("UPDATE KWO_YKYJ_GZXJB SET SDYF = '202404' WHERE NSRID = 'W2'");
    ASSERT_TRUE(mgr_->Init(nullptr)) << mgr_->GetErrorInfo()->GetErrorMsg();
    for (const char* table : {"KWO_YKYJ_GZXJJSB", "KWO_YKYJ_GZXJFCB"})
        EXPECT_EQ(Scalar(std::string("SELECT group_concat(NSRID) FROM ") + table + " WHERE SDYF = '202406'"),
                  "W3")
            << table;
}

TEST_F(MonthRunTest, NewCalcItemGivesTheKindOfTheCode) {
    const struct {
        const char* code;
        bool made;
        const char* sdxm;
    } cases[] = {{"0100", true, "0100"}, {"0402", true, "0400"}, {"0101", false, ""},
                 {"0103", true, "0103"}, {"0111", true, "0111"}, {"9999", false, ""}};
    for (const auto& c : cases) {
        Ref<kwo::IYKYJCalcItem> item = mgr_->NewCalcItem(c.code);
        EXPECT_EQ(static_cast<bool>(item), c.made) << c.code;
        if (item) {
            EXPECT_EQ(item->GetSDXM(), c.sdxm);
            EXPECT_EQ(item->GetSDYF(), kMonth);
        }
    }
}

TEST_F(MonthRunTest, ListDriverRefusesWrongArguments) {
    Ref<kwo::IKWO_YKYJ_TaxItems> rows(new kwo::TKWO_YKYJ_TaxItems);
    EXPECT_EQ(mgr_->CalcTax(rows.get(), "0100", nullptr), -1);
    EXPECT_EQ(mgr_->GetErrorInfo()->GetErrorMsg(), "税款计算参数异常，未指定人员。");
}

// A resident identity number of birth date 1980-01-01 with its check digit.
std::string IdentityNumber(const std::string& serial3) {
    const std::string first17 = "11010519800101" + serial3;
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i)
        sum += (first17[i] - '0') * weights[i];
    return first17 + "10X98765432"[sum % 11];
}

// The payees whose month figures wait for a run (what step 2 asks to calculate again), by id.
std::string UncalculatedPayees(kwo::IYKYJTaxCalcManager& manager) {
    Ref<kwo::INsrItems> list = manager.UnCalcClerkList();
    std::string ids;
    for (int i = 0; list && i < list->GetCount(); ++i)
        ids += (ids.empty() ? "" : " ") + list->GetNsrItem(i)->GetNSRID();
    return list ? ids : "<failed>";
}

// The payee as stored now decides the tax: an edit saved through the payee manager after the month
// was calculated makes that payee's figures stale and reaches the next month run, which computes that
// payee alone.
TEST_F(MonthRunTest, APayeeEditedAfterTheRunIsComputedAgain) {
    Ref<kwo::TNsrItem> payee = kwo_test::NewEmployee("E1", "张三", 10, 0);
    payee->SetZZHM(IdentityNumber("001"));
    payee->SetXB("1");
    payee->SetCSNY(*kwo::DateTime::FromParts(1980, 1, 1));
    payee->SetLXDH("13812345678");
    ASSERT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), payee.get()), "");
    AddPayee("E2");
    WageRow("E1", "0101", "30000");
    WageRow("E2", "0101", "10000");
    const std::string jcfy =
        "SELECT JCFY FROM KWO_YKYJ_GZXJJSB WHERE KJYWRID = 7 AND SDYF = '202406' AND NSRID = ";
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    // Employed since January: six months of 5000, nothing taxable.
    EXPECT_EQ(Money(jcfy + "'E1'"), A("30000"));
    EXPECT_EQ(Money("SELECT YBTSE FROM KWO_YKYJ_GZXJJSB WHERE SDYF = '202406' AND NSRID = 'E1'"), A("0"));
    EXPECT_EQ(UncalculatedPayees(*mgr_), "");

    // The clerk moves the start of employment to May in the payee form.
    Ref<kwo::TNsrItem> edited(new kwo::TNsrItem);
    edited->CopyFields(*payee);
    edited->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 5, 1));
    Ref<kwo::INsrItems> batch = nsr_->NewNsrItems();
    batch->AddNsrItem(edited.get());
    ASSERT_EQ(nsr_->SaveNsrItems(batch.get(), "SAVETYPE=UPDATE;", nullptr, 0), 0)
        << kwo::LoadStringFromFile(nsr_->GetErrorInfo()->GetErrorMsg());
    // Until the next run the month's figures of that payee, and only that payee's, are stale.
    EXPECT_EQ(UncalculatedPayees(*mgr_), "E1");

    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(UncalculatedPayees(*mgr_), "");
    EXPECT_EQ(mgr_->GetLastRun().payees, 1);
    // May and June: two months of 5000; (30000 - 10000) at 3 % is 600.
    EXPECT_EQ(Money(jcfy + "'E1'"), A("10000"));
    EXPECT_EQ(Money("SELECT YBTSE FROM KWO_YKYJ_GZXJJSB WHERE SDYF = '202406' AND NSRID = 'E1'"), A("600"));
    EXPECT_EQ(Money(jcfy + "'E2'"), A("30000"));
    // Nothing changed since: nobody is computed again.
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0);
    EXPECT_EQ(mgr_->GetLastRun().payees, 0);
}

// Several payees edited in one save: each of them is computed again, and only they.
TEST_F(MonthRunTest, PayeesEditedTogetherAreComputedAgainAndNoOneElse) {
    std::vector<Ref<kwo::TNsrItem>> edited;
    for (const char* id : {"F1", "F2"}) {
        Ref<kwo::TNsrItem> payee = kwo_test::NewEmployee(id, id[1] == '1' ? "李四" : "王五", 10, 0);
        payee->SetZZHM(IdentityNumber(id[1] == '1' ? "011" : "013"));
        payee->SetXB("1");
        payee->SetCSNY(*kwo::DateTime::FromParts(1980, 1, 1));
        payee->SetLXDH("13812345678");
        ASSERT_EQ(kwo_test::AddStoredPayee(nsr_.get(), db_.get(), payee.get()), "");
        WageRow(id, "0101", "30000");
        edited.push_back(payee);
    }
    AddPayee("F3");
    WageRow("F3", "0101", "10000");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();

    Ref<kwo::INsrItems> batch = nsr_->NewNsrItems();
    for (const Ref<kwo::TNsrItem>& payee : edited) {
        Ref<kwo::TNsrItem> copy(new kwo::TNsrItem);
        copy->CopyFields(*payee);
        copy->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 5, 1));
        batch->AddNsrItem(copy.get());
    }
    ASSERT_EQ(nsr_->SaveNsrItems(batch.get(), "SAVETYPE=UPDATE;", nullptr, 0), 0)
        << kwo::LoadStringFromFile(nsr_->GetErrorInfo()->GetErrorMsg());
    EXPECT_EQ(UncalculatedPayees(*mgr_), "F1 F2");
    ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(UncalculatedPayees(*mgr_), "");
    EXPECT_EQ(mgr_->GetLastRun().payees, 2);
    // May and June: (30000 - 10000) at 3 % is 600 each.
    for (const char* id : {"F1", "F2"})
        EXPECT_EQ(
            Money(std::string("SELECT YBTSE FROM KWO_YKYJ_GZXJJSB WHERE SDYF = '202406' AND NSRID = '") + id +
                  "'"),
            A("600"))
            << id;
}

TEST_F(MonthRunTest, TwelveMonthsOfWagesAddUpToTheAnnualTax) {
    Ref<kwo::INsrItem> payee = AddPayee("Y1");
    Ref<kwo::IYKYJPreviousTaxManager> previous = kwo::GetYKYJPreviousTaxManager();
    ASSERT_TRUE(previous);
    Ref<kwo::IYKYJDeclareManager> dm = kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
    ASSERT_TRUE(dm);
    Amount paid;
    for (int m = 1; m <= 12; ++m) {
        const std::string month = "2024" + std::string(m < 10 ? "0" : "") + std::to_string(m);
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr));
        dm->SetSDYF(month);
        WageRow("Y1", "0101", "20000", "2000", month);
        Ref<kwo::IYKYJPreviousTaxItems> items;
        ASSERT_EQ(previous->Download("tbsLocal", items, nullptr), 0)
            << previous->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << month << mgr_->GetErrorInfo()->GetErrorMsg();
        paid += Money("SELECT YBTSE FROM KWO_YKYJ_GZXJJSB WHERE SDYF = '" + month + "'");
    }
    // 12 × (20000 − 5000 − 2000) = 156000 at 20 % less 16920.
    EXPECT_EQ(paid, A("14280"));
}

// The cumulative withholding (国家税务总局公告2018年第61号) begins with 2019-01: a month before it is not
// computed at all, by the month run nor for one payee, and is refused by that month's name. Nothing of
// the month is written, the bonus's result no more than the wages'.
TEST_F(MonthRunTest, AMonthBeforeTheCumulativeWithholdingIsRefusedAndLeavesNoResult) {
    AddPayee("P1");
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("201806", 0, nullptr));
    kwo::GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->SetSDYF("201806");
    WageRow("P1", "0101", "8000", "0", "201806");
    Exec(
        "INSERT INTO KWO_YKYJ_QNJMXB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES(7, "
        "'P1', "
        "'P10103', '2018-06-01', '2018-06-30', '201806', '0103', 36000, 1)");
    const std::string refusal = "所得月份【201806】不能小于政策生效日期【201901】";
    EXPECT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), -1);
    EXPECT_NE(mgr_->GetErrorInfo()->GetErrorMsg().find(refusal), std::string::npos)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YKYJ_TaxItem> bonus;
    Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> bonuses = kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(
        kwo::GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerQNJ());
    ASSERT_TRUE(bonuses);
    ASSERT_EQ(bonuses->NewTaxItem(bonus, "0103"), 0);
    bonus->SetNSRID("P1");
    bonus->SetSDXM("0103");
    bonus->SetSDYF("201806");
    EXPECT_EQ(mgr_->CalcTax(bonus.get(), nullptr), -1);
    EXPECT_NE(mgr_->GetErrorInfo()->GetErrorMsg().find(refusal), std::string::npos)
        << mgr_->GetErrorInfo()->GetErrorMsg();
    for (const char* table : {"KWO_YKYJ_GZXJJSB", "KWO_YKYJ_QNJMXJSB"})
        EXPECT_EQ(Count(table, "SDYF = '201806'"), 0) << table;
}

// More payees than a block of the run holds, each with the earlier months' figures of January: every
// payee's February counts its own January, in every block of payees.
TEST_F(MonthRunTest, EveryPayeeOfEveryBlockCountsItsOwnEarlierMonths) {
    constexpr int kPayees = 1100;
    // The tax on a cumulative taxable wage by the annual table of cumulative withholding.
    auto cumulativeTax = [](int64_t taxable) {
        static constexpr struct {
            int64_t upTo;
            int percent;
            int64_t quick;
        } kBands[] = {{36000, 3, 0},       {144000, 10, 2520},  {300000, 20, 16920},    {420000, 25, 31920},
                      {660000, 30, 52920}, {960000, 35, 85920}, {INT64_MAX, 45, 181920}};
        for (const auto& b : kBands)
            if (taxable <= b.upTo)
                return Amount::FromYuan(taxable * b.percent) / 100 - Amount::FromYuan(b.quick);
        return Amount();
    };
    auto id = [](int i) { return "B" + std::to_string(10000 + i); };
    // Some payees' two months cross from the first band into the second.
    auto wage = [](int i) { return int64_t{20000} + (i % 7) * 1000; };
    for (int i = 0; i < kPayees; ++i)
        AddPayee(id(i));
    Ref<kwo::IYKYJPreviousTaxManager> previous = kwo::GetYKYJPreviousTaxManager();
    ASSERT_TRUE(previous);
    for (const std::string month : {"202401", "202402"}) {
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr));
        for (int i = 0; i < kPayees; ++i)
            WageRow(id(i), "0101", std::to_string(wage(i)).c_str(), "2000", month);
        Ref<kwo::IYKYJPreviousTaxItems> items;
        ASSERT_EQ(previous->Download("tbsLocal", items, nullptr), 0)
            << previous->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << month << mgr_->GetErrorInfo()->GetErrorMsg();
    }
    ASSERT_EQ(Count("KWO_YKYJ_WYLJB", "SDYF = '202402'"), kPayees);
    for (int i = 0; i < kPayees; i += 37) {
        // 5000 basic and 2000 special deductions a month.
        const int64_t monthly = wage(i) - 7000;
        EXPECT_EQ(Money("SELECT YBTSE FROM KWO_YKYJ_GZXJJSB WHERE SDYF = '202402' AND NSRID = " + Q(id(i))),
                  cumulativeTax(2 * monthly) - cumulativeTax(monthly))
            << id(i);
    }
}

// A month of several blocks of payees, with a payee the agent does not have and one whose split rows
// cannot be written among them: every other payee's result, split row and labour result is stored as
// its own figures give it, the two failed payees' rows stay flagged and every other flag is cleared;
// run again over the same rows, each stored row replaced, the month holds the same rows.
TEST_F(MonthRunTest, AMonthOfSeveralBlocksStoresEachPayeesRowsAndTheSameAgain) {
    constexpr int kPayees = 2100;
    auto id = [](int i) { return "S" + std::to_string(10000 + i); };
    auto wage = [](int i) { return int64_t{40000} + (i % 5) * 1000; };
    auto labour = [](int i) { return i % 10 == 3; };
    for (int i = 0; i < kPayees; ++i) {
        AddPayee(id(i));
        WageRow(id(i), "0101", std::to_string(wage(i)).c_str(), "1000");
        if (labour(i))
            LabourRow(id(i), "0401", id(i) + "-L", "3000", "800");
    }
    // Unknown to the agent, in the second block; refused its split rows, in the third.
    WageRow("S11500X", "0101", "40000");
    const std::string refused = id(2080);
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON KWO_YKYJ_GZXJFCB WHEN NEW.NSRID = " + Q(refused) +
         " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Every column of every row of a table, in the order of their values.
    auto rows = [&](const std::string& table) {
        Ref<kwo::IDBQuery> columns = db_->NewQuery();
        EXPECT_TRUE(columns->OpenSQL("PRAGMA table_info(" + table + ")")) << columns->GetLastErrorText();
        std::string row;
        for (; !columns->IsEof(); columns->Next())
            row += (row.empty() ? "quote(" : " || ',' || quote(") +
                   columns->GetFields()->FieldByName("name")->AsString() + ")";
        return Scalar("SELECT group_concat(r, char(10)) FROM (SELECT " + row + " AS r FROM " + table +
                      " ORDER BY 1)");
    };
    const char* const kTables[] = {"KWO_YKYJ_GZXJJSB", "KWO_YKYJ_GZXJFCB", "KWO_YKYJ_FGZXJJSB",
                                   "KWO_YKYJ_GZXJB", "KWO_YKYJ_FGZXJB"};
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "run again");
        ASSERT_EQ(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 1)
            << mgr_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(mgr_->GetLastRun().kinds[0].failed, 2);
        EXPECT_EQ(Count("KWO_YKYJ_GZXJJSB"), kPayees - 1);
        EXPECT_EQ(Count("KWO_YKYJ_GZXJFCB"), kPayees - 1);
        EXPECT_EQ(Count("KWO_YKYJ_GZXJJSB", "NSRID = " + Q(refused)), 0);
        EXPECT_EQ(Count("KWO_YKYJ_FGZXJJSB"), kPayees / 10);
        for (int i = 0; i < kPayees; i += 7) {
            if (id(i) == refused)
                continue;
            // The wage less six months' 5000 basic deduction (employed since January) and 1000 special
            // deductions, at 3 %.
            const Amount tax = Amount::FromYuan((wage(i) - 31000) * 3) / 100;
            EXPECT_EQ(Money("SELECT YBTSE FROM KWO_YKYJ_GZXJJSB WHERE NSRID = " + Q(id(i))), tax) << id(i);
            EXPECT_EQ(Money("SELECT YBTSE FROM KWO_YKYJ_GZXJFCB WHERE NSRID = " + Q(id(i))), tax) << id(i);
            if (labour(i)) {  // 3000 less 800, at 20 %
                EXPECT_EQ(Money("SELECT YNSE FROM KWO_YKYJ_FGZXJJSB WHERE NSRID = " + Q(id(i))), A("440"))
                    << id(i);
            }
        }
        EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "GXBZ IS NOT 0"), 2);
        EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "GXBZ = 1 AND NSRID IN ('S11500X', " + Q(refused) + ")"), 2);
        EXPECT_EQ(Count("KWO_YKYJ_FGZXJB", "GXBZ IS NOT 0"), 0);
        std::vector<std::string> now;
        for (const char* table : kTables)
            now.push_back(rows(table));
        if (run == 0) {
            first = now;
            Exec("UPDATE KWO_YKYJ_GZXJB SET GXBZ = 1; UPDATE KWO_YKYJ_FGZXJB SET GXBZ = 1");
        } else {
            for (size_t t = 0; t < now.size(); ++t)
                EXPECT_EQ(now[t], first[t]) << kTables[t];
        }
    }
}

}  // namespace ykyj_calc_test

namespace ykyj_calc_test {

TEST_F(MonthRunTest, AMonthRunKilledAtAnyMomentLeavesTheDatabaseWholeAndTheRunAllOrNothing) {
    // KWO_KILL_TEST_SIZE runs it at the size of a large agent (kept small for the normal run).
    const char* size = std::getenv("KWO_KILL_TEST_SIZE");
    const int kPayees = size && std::atoi(size) > 0 ? std::atoi(size) : 2000;
    for (int i = 0; i < kPayees; ++i) {
        const std::string id = "K" + std::to_string(10000 + i);
        AddPayee(id);
        WageRow(id, "0101", "12000");
    }
    // The run in a child, as the program runs it, reporting its steps; killed once it has reported
    // `killAt` of them (or has ended) unless `killAt` is negative. Answers how it ended and the steps.
    auto run = [&](int killAt) {
        kwo_test::TProgressPipe steps;
        const pid_t child = fork();
        if (child == 0) {
            Ref<kwo::IProgressView> view = steps.ChildView();
            _exit(mgr_->CalcTax(view.get()) == 0 ? 0 : 1);
        }
        const int reported = killAt < 0 ? steps.AllSteps() : steps.WaitForSteps(killAt);
        if (killAt >= 0)
            ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return std::pair{status, reported};
    };
    // Whole or not at all: every row calculated and unflagged, or none.
    auto check = [&] {
        EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
        const int results = Count("KWO_YKYJ_GZXJJSB");
        const int flagged = Count("KWO_YKYJ_GZXJB", "GXBZ = 1");
        EXPECT_TRUE((results == 0 && flagged == kPayees) || (results == kPayees && flagged == 0))
            << results << " results, " << flagged << " rows flagged";
        Exec(
            "DELETE FROM KWO_YKYJ_GZXJJSB; DELETE FROM KWO_YKYJ_GZXJFCB; UPDATE KWO_YKYJ_GZXJB SET GXBZ = 1");
        return results == kPayees;
    };

    const auto [status, whole] = run(-1);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(check());
    ASSERT_GE(whole, kPayees) << "the run reports a step per payee at least";

    // Killed once the run's writing is under way (a rollback journal is on disk): the run is undone.
    int interrupted = 0;
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(mgr_->CalcTax(static_cast<kwo::IProgressView*>(nullptr)) == 0 ? 0 : 1);
        auto journal = [&] {
            std::error_code ec;
            for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                if (it->path().string().ends_with("-journal"))
                    return true;
            return false;
        };
        int ending = 0;
        pid_t ended = 0;
        while ((ended = waitpid(child, &ending, WNOHANG)) == 0 && !journal())
            std::this_thread::yield();
        if (ended == 0) {
            ::kill(child, SIGKILL);
            waitpid(child, &ending, 0);
        }
        interrupted += check() ? 0 : 1;
    }

    // And at steps spread over a whole run (and past its end): whole or not at all, whenever it ends.
    std::mt19937 random(29);
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        run(whole * std::uniform_int_distribution<int>(0, 110)(random) / 100);
        interrupted += check() ? 0 : 1;
    }
    EXPECT_GT(interrupted, 0);
}

}  // namespace ykyj_calc_test
