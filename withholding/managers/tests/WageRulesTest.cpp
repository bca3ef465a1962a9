// What the law lets a wage row hold and what a save may write over: serious illness stays out of the
// monthly withholding, and a new row never takes the place of a stored one unasked.

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "withholding/managers/DeductionCaps.h"
#include "withholding/managers/tests/ManagersFixture.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_mgr_test {
namespace {

class WageRulesTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        m_ = NewManager<kwo::TWageItemManager>();
        a_ = AddPayee("A1");
    }

    // A new whole-month row of payee A1 in June 2024.
    Ref<kwo::IKWO_YKYJ_TaxItem> Row(const char* income, int from = 1, int to = 30) {
        Ref<kwo::IKWO_YKYJ_TaxItem> r = NewRow(m_.get(), a_.get());
        r->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, from));
        r->SetZZRQ(*kwo::DateTime::FromParts(2024, 6, to));
        r->SetSRE(A(income));
        return r;
    }
    int Save(kwo::IKWO_YKYJ_TaxItem* row, const char* options = "SAVETYPE=INSERT;") {
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m_->NewTaxItems();
        rows->AddTaxItem(row);
        return m_->SaveObjects(rows.get(), options, nullptr);
    }
    std::string Stored() {
        return Scalar(
            "SELECT group_concat(SRE) FROM (SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID='A1' AND "
            "SDYF='202406' ORDER BY QSRQ, SRE DESC)");
    }

    Ref<kwo::TWageItemManager> m_;
    Ref<kwo::INsrItem> a_;
};

// Serious illness is deducted only in the annual reconciliation: a wage row refuses any amount of it,
// of the period or of the year, and the row's deduction totals never count it.
TEST_F(WageRulesTest, SeriousIllnessIsRefusedOnAWageRowAndLeftOutOfItsTotals) {
    const std::string refusal = "大病医疗支出不在预扣预缴时扣除，由纳税人在次年办理综合所得年度汇算时扣除";
    struct Case {
        const char* path;
        const char* amount;
        bool refused;
    };
    for (const Case& c : {Case{"LJZXFJKC.DBYLZC", "5000", true},
                          {"LJZXFJKC.DBYLZC", "0.01", true},
                          {"BQZXFJKC.DBYLZC", "0.01", true},
                          {"LJZXFJKC.DBYLZC", "0", false},
                          {"BQZXFJKC.DBYLZC", "0", false}}) {
        SCOPED_TRACE(std::string(c.path) + " " + c.amount);
        Ref<kwo::IKWO_YKYJ_TaxItem> row = Row("20000");
        ASSERT_TRUE(row->SetPropTextByName(c.path, c.amount));
        ASSERT_TRUE(row->SetPropTextByName("LJZXFJKC.ZNJYZC", "2000"));
        ASSERT_TRUE(row->SetPropTextByName("BQZXFJKC.ZNJYZC", "1000"));
        const int result = m_->VerifyObject(row.get(), "1");
        if (c.refused) {
            EXPECT_EQ(result, -1);
            EXPECT_NE(row->GetErrorMsg().find(refusal), std::string::npos) << row->GetErrorMsg();
            EXPECT_NE(row->GetErrorMsg().find(c.path), std::string::npos) << row->GetErrorMsg();
        } else {
            EXPECT_EQ(row->GetErrorMsg().find(refusal), std::string::npos) << row->GetErrorMsg();
        }
        // The totals the month's calculation reads hold the children's education only.
        EXPECT_EQ(row->GetPropTextByName("LJZXFJKC.BQZXFJKCHJ"), "2000.00");
        EXPECT_EQ(row->GetPropTextByName("BQZXFJKC.BQZXFJKCHJ"), "1000.00");
    }
}

// The insurance caps of a wage row are the dictionary's of the row's month: the law's 200 a month for
// commercial health insurance and 1,000 for tax-deferred pension insurance, and whatever a changed row of
// the dictionary says from its month on (a change from a later month leaves June as it was).
TEST_F(WageRulesTest, TheInsuranceCapsAreTheDictionarysOfTheRowsMonth) {
    const auto health = [](const char* cap) {
        return std::string("填写的[商业健康保险费]超过上限[") + cap + "]元，请确认是否已正确填写？";
    };
    const auto pension = [](const char* cap) {
        return std::string("税延养老保险费每月最多允许扣除") + cap + "元，您填写的值已超上限，请注意。";
    };
    struct Case {
        const char* name;
        const char* key;   // the dictionary row changed, empty for the law's
        const char* from;  // its month
        const char* yuan;  // its amount
        const char* path;  // the row's amount
        const char* amount;
        std::string hint;  // the cap's hint, empty for none
    };
    const std::vector<Case> cases = {
        {"health at the law's cap", "", "", "", "BQQTKC.SYJKBX", "200", ""},
        {"health a cent over", "", "", "", "BQQTKC.SYJKBX", "200.01", health("200.00")},
        {"health at a changed cap", "SYJKBXSX", "202406", "300", "BQQTKC.SYJKBX", "300", ""},
        {"health a cent over it", "SYJKBXSX", "202406", "300", "BQQTKC.SYJKBX", "300.01", health("300.00")},
        {"health, a change from July", "SYJKBXSX", "202407", "300", "BQQTKC.SYJKBX", "200.01",
         health("200.00")},
        {"pension at the law's cap", "", "", "", "BQQTKC.SYYLBX", "1000", ""},
        {"pension a cent over", "", "", "", "BQQTKC.SYYLBX", "1000.01", pension("1000.00")},
        {"pension at a changed cap", "SYYLBXSX", "202406", "1500", "BQQTKC.SYYLBX", "1500", ""},
        {"pension a cent over it", "SYYLBXSX", "202406", "1500", "BQQTKC.SYYLBX", "1500.01",
         pension("1500.00")},
        {"pension, a change from July", "SYYLBXSX", "202407", "1500", "BQQTKC.SYYLBX", "1000.01",
         pension("1000.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<kwo::TItemDictsTable> dicts(new kwo::TItemDictsTable);
        kwo_test::SetLawStandards(dicts.get());
        if (*c.key)
            dicts->SetZHCSFrom(c.key, c.from, A(c.yuan));
        kwo::SetItemDicts(dicts.get());
        Ref<kwo::IKWO_YKYJ_TaxItem> row = Row("20000");
        ASSERT_TRUE(row->SetPropTextByName(c.path, c.amount));
        m_->VerifyObject(row.get(), "1");
        const std::string messages = row->GetErrorMsg();
        if (c.hint.empty())
            EXPECT_EQ(messages.find("上限"), std::string::npos) << messages;
        else
            EXPECT_NE(messages.find(c.hint), std::string::npos) << messages;
    }
}

// 10,000 stored for June, then a new row of 8,000 for the same payee and period: refused before
// anything is written, naming the payee and the stored row; written over only where the caller asked
// (an import the clerk confirmed), and then counted apart as "覆盖". The stored row itself, loaded and
// saved again, is updated as before; another part of the month is a row of its own.
TEST_F(WageRulesTest, ANewRowNeverTakesTheStoredRowsPlaceUnasked) {
    struct Case {
        const char* name;
        int from, to;  // the new row's days of June
        const char* options;
        int result;
        const char* stored;
        const char* message;  // the refusal, or a part of the report
    };
    const Case cases[] = {
        {"same period", 1, 30, "SAVETYPE=INSERT;", -1, "10000",
         "纳税人[张A1]证照号码[1101051980010A1]在[202406]月份所得期间[2024-06-01至2024-06-30]已保存有一行"
         "[正常工资薪金所得]数据（收入额[10000.00]"
         "元），新增的数据不会覆盖已保存的数据，本次未保存。如需修改，"
         "请在列表中选中该纳税人的这一行，点击【修改】后保存。"},
        {"same period, the caller asked", 1, 30, "SAVETYPE=INSERT;OVERWRITE=1;", 0, "8000",
         "共处理[1]条信息，其中新增[0]条，覆盖[1]条，修改[0]条，删除[0]条。"},
        {"another part of the month", 16, 30, "SAVETYPE=INSERT;", 0, "10000,8000",
         "共处理[1]条信息，其中新增[1]条，修改[0]条，删除[0]条。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM KWO_YKYJ_GZXJB");
        ASSERT_EQ(Save(Row("10000", 1, c.from == 16 ? 15 : 30).get()), 0)
            << m_->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YKYJ_TaxItem> second = Row("8000", c.from, c.to);
        Ref<kwo::IKWO_YKYJ_TaxItems> probe = m_->NewTaxItems();
        probe->AddTaxItem(second.get());
        int replaced = -1;
        ASSERT_EQ(m_->CountStoredRows(probe.get(), replaced), 0);
        EXPECT_EQ(replaced, c.from == 16 ? 0 : 1);
        EXPECT_EQ(Save(second.get(), c.options), c.result);
        if (c.result != 0) {
            EXPECT_EQ(m_->GetErrorInfo()->GetErrorMsg(), c.message);
        } else {
            EXPECT_NE(Report(m_->GetErrorInfo()->GetErrorMsg()).find(c.message), std::string::npos)
                << Report(m_->GetErrorInfo()->GetErrorMsg());
        }
        EXPECT_EQ(Stored(), c.stored);
    }

    // The stored row, loaded and saved again as an insert, is its own row: an update, no question.
    Exec("DELETE FROM KWO_YKYJ_GZXJB");
    ASSERT_EQ(Save(Row("10000").get()), 0);
    Ref<kwo::IKWO_YKYJ_TaxItems> loaded = m_->NewTaxItems();
    ASSERT_EQ(m_->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, true), 0);
    ASSERT_EQ(loaded->GetCount(), 1);
    int replaced = -1;
    ASSERT_EQ(m_->CountStoredRows(loaded.get(), replaced), 0);
    EXPECT_EQ(replaced, 0);
    loaded->GetTaxItem(0)->SetSRE(A("12000"));
    ASSERT_EQ(m_->SaveObjects(loaded.get(), "SAVETYPE=INSERT;", nullptr), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Stored(), "12000");
}

// Copying May into June leaves a payee's stored June row as it is and says so; the other payees'
// rows are copied.
TEST_F(WageRulesTest, CopyingAnEarlierMonthLeavesTheStoredRowsOfTheMonth) {
    Ref<kwo::INsrItem> b = AddPayee("B1");
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES "
        "(7, 'A1', 'm1', '2024-05-01', '2024-05-31', '202405', '0101', 7000, 1),"
        "(7, 'B1', 'm2', '2024-05-01', '2024-05-31', '202405', '0101', 6000, 1)");
    ASSERT_EQ(Save(Row("10000").get()), 0) << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(m_->ImportFromPreMonth("202405", nullptr, nullptr), 0) << m_->GetErrorInfo()->GetErrorMsg();
    const std::string report = Report(m_->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(report.find("成功复制【1】条，失败【1】条"), std::string::npos) << report;
    EXPECT_NE(report.find("证照号码[1101051980010A1]，本月已有该所得期间的数据，未复制。"), std::string::npos)
        << report;
    EXPECT_EQ(Stored(), "10000");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID='B1' AND SDYF='202406'"), "6000");
}

// Every cap follows the payee's records month by month through the row's income month: a child's
// share and validity, the loan's share, the lease's city and period, the degree course's months, an
// only child's standard or another supporter's recorded share up to the legal largest; each month at
// the standard the dictionary gives it. At the cap accepted, one cent over refused with the cap.
TEST_F(WageRulesTest, EveryCapFollowsThePayeesRecordsByTheRowsIncomeMonth) {
    // The law's standards; a row taking effect in July 2026 stands for a change within a year.
    SetLawStandards();
    dicts_->SetZXFJKCBZFrom("0204", "202607", A("1200"));
    auto child = [](const char* from, const char* to, const char* share) {
        return std::string(
                   "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, WYID, BSND, CZZT, ZNXM, ZNZZLX, "
                   "ZNZZHM, KCYXQQ, KCYXQZ, FPBL) VALUES (7, 'A1', 'c1', '2026', 0, '长子', '201', "
                   "'C1', '") +
               from + "', '" + to + "', " + share + ")";
    };
    auto loan = [](const char* to, const char* share) {
        return std::string(
                   "INSERT INTO KWO_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, WYID, BSND, CZZT, KCYXQQ, "
                   "KCYXQZ, FPBL) VALUES (7, 'A1', 'd1', '2026', 0, '2026-01-01', '") +
               to + "', " + share + ")";
    };
    auto supporter = [](const char* onlyChild, const char* share) {
        return std::string(
                   "INSERT INTO KWO_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, SFDSZN, BNDYKCJE) VALUES "
                   "(7, 'A1', '2026', '") +
               onlyChild + "', " + share +
               ");INSERT INTO KWO_ZXFJKC_SYLRMXB (KJYWRID, NSRID, WYID, BSND, CZZT, XM, CSRQ, KCYXQQ, "
               "KCYXQZ) "
               "VALUES (7, 'A1', 's1', '2026', 0, '父亲', '1950-03-01', '2026-01-01', '2026-12-31')";
    };
    const std::string half = child("2026-01-01", "2026-12-31", "50"),
                      fromSeptember = child("2026-09-01", "2026-12-31", "100"),
                      toMarch = child("2026-01-01", "2026-03-31", "100"), halfLoan = loan("2026-12-31", "50"),
                      loanToApril = loan("2026-04-30", "100"), notOnly = supporter("20", "1000"),
                      notOnlyOver = supporter("20", "2000"), only = supporter("10", "0");
    const std::string lease =
        "INSERT INTO KWO_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, WYID, BSND, CZZT, GZCS, KCYXQQ, KCYXQZ) VALUES "
        "(7, 'A1', 'z1', '2026', 0, '320500', '2026-04-01', '2026-12-31')";
    const std::string degree =
        "INSERT INTO KWO_ZXFJKC_XLJYMXB (KJYWRID, NSRID, WYID, BSND, CZZT, KCYXQQ, KCYXQZ) VALUES "
        "(7, 'A1', 'x1', '2026', 0, '2026-03-01', '2026-12-31')";
    const std::string certificate =
        "INSERT INTO KWO_ZXFJKC_FXLJYMXB (KJYWRID, NSRID, WYID, BSND, CZZT, KCYXQQ, KCYXQZ) VALUES "
        "(7, 'A1', 'f1', '2026', 0, '2026-01-01', '2026-12-31')";
    struct Case {
        const char* name;
        const char* month;
        std::string records;  // statements, ";" between them
        const char* path;
        const char* amount;
        const char* refusal;  // empty: accepted
    };
    const Case cases[] = {
        // 2,000 a month at a 50 % share: 1,000 a month, 6 × 1,000 by June.
        {"child at half, the period", "202606", half, "BQZXFJKC.ZNJYZC", "1000", ""},
        {"child at half, the period, a cent over", "202606", half, "BQZXFJKC.ZNJYZC", "1000.01",
         "【1000】元"},
        {"child at half, June", "202606", half, "LJZXFJKC.ZNJYZC", "6000", ""},
        {"child at half, June, a cent over", "202606", half, "LJZXFJKC.ZNJYZC", "6000.01", "【6000】元"},
        // From September: nothing before, 4 × 2,000 by December.
        {"child from September, June", "202606", fromSeptember, "LJZXFJKC.ZNJYZC", "2000", "【0】元"},
        {"child from September, December", "202612", fromSeptember, "LJZXFJKC.ZNJYZC", "8000", ""},
        {"child from September, December, a cent over", "202612", fromSeptember, "LJZXFJKC.ZNJYZC", "8000.01",
         "【8000】元"},
        // Until March: 3 × 2,000 through the year, nothing in June's period.
        {"child until March, June", "202606", toMarch, "LJZXFJKC.ZNJYZC", "6000", ""},
        {"child until March, June, a cent over", "202606", toMarch, "LJZXFJKC.ZNJYZC", "6000.01",
         "【6000】元"},
        {"child until March, June's period", "202606", toMarch, "BQZXFJKC.ZNJYZC", "0.01", "【0】元"},
        // No child recorded: one child's standard, and the message says where to collect the others.
        {"no child recorded, a second child's amount", "202606", "", "LJZXFJKC.ZNJYZC", "24000",
         "【12000】元（该纳税人未采集子女信息，按一名子女的标准校验；如有其他子女，请先在【子女教育】中采集"
         "）"},
        // Not an only child, 1,000 a month recorded: 1,000, 6,000 by June; a recorded 2,000 is held to
        // the largest share of 1,500. An only child: 3,000.
        {"shared support, the period", "202606", notOnly, "BQZXFJKC.SYLRZC", "1000", ""},
        {"shared support, the period, a cent over", "202606", notOnly, "BQZXFJKC.SYLRZC", "1000.01",
         "【1000】元"},
        {"shared support, June, a cent over", "202606", notOnly, "LJZXFJKC.SYLRZC", "6000.01", "【6000】元"},
        {"shared support over the largest share", "202606", notOnlyOver, "BQZXFJKC.SYLRZC", "1500", ""},
        {"shared support over the largest share, a cent over", "202606", notOnlyOver, "BQZXFJKC.SYLRZC",
         "1500.01", "【1500】元"},
        {"only child, the period", "202606", only, "BQZXFJKC.SYLRZC", "3000", ""},
        {"only child, the period, a cent over", "202606", only, "BQZXFJKC.SYLRZC", "3000.01", "【3000】元"},
        // The loan at half: 500 a month; a loan ending in April: 4 × 1,000 by June.
        {"loan at half, the period", "202606", halfLoan, "BQZXFJKC.ZFDKLXZC", "500", ""},
        {"loan at half, the period, a cent over", "202606", halfLoan, "BQZXFJKC.ZFDKLXZC", "500.01",
         "【500】元"},
        {"loan until April, June", "202606", loanToApril, "LJZXFJKC.ZFDKLXZC", "4000", ""},
        {"loan until April, June, a cent over", "202606", loanToApril, "LJZXFJKC.ZFDKLXZC", "4000.01",
         "【4000】元"},
        // The standard of July: 6 × 1,000 + 3 × 1,200 by September, never 9 × 1,200.
        {"no loan recorded, across the change", "202609", "", "LJZXFJKC.ZFDKLXZC", "9600", ""},
        {"no loan recorded, across the change, a cent over", "202609", "", "LJZXFJKC.ZFDKLXZC", "9600.01",
         "【9600】元"},
        // A second-class city from April: 3 × 1,100 by June.
        {"lease from April, June", "202606", lease, "LJZXFJKC.ZFZJZC", "3300", ""},
        {"lease from April, June, a cent over", "202606", lease, "LJZXFJKC.ZFZJZC", "3300.01", "【3300】元"},
        {"lease from April, March", "202603", lease, "LJZXFJKC.ZFZJZC", "0.01", "【0】元"},
        // A degree course from March: 4 × 400 by June, no certificate.
        {"degree from March, June", "202606", degree, "LJZXFJKC.JXJYZC", "1600", ""},
        {"degree from March, June, a cent over", "202606", degree, "LJZXFJKC.JXJYZC", "1600.01",
         "【1600】元"},
        {"certificate only", "202606", certificate, "LJZXFJKC.JXJYZC", "3600", ""},
        {"certificate only, a cent over", "202606", certificate, "LJZXFJKC.JXJYZC", "3600.01", "【3600】元"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table :
             {"KWO_ZXFJKC_ZNJYMXB", "KWO_ZXFJKC_ZFDKZCMXB", "KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_SYLRMXB",
              "KWO_ZXFJKC_ZFZJZCMXB", "KWO_ZXFJKC_XLJYMXB", "KWO_ZXFJKC_FXLJYMXB"})
            Exec(std::string("DELETE FROM ") + table);
        for (size_t from = 0; from < c.records.size();) {
            const size_t end = std::min(c.records.find(';', from), c.records.size());
            Exec(c.records.substr(from, end - from));
            from = end + 1;
        }
        // A row checked alone reads the records; an import holds every payee's records of the year,
        // read once for all its rows (the hold of a case reads the records that case wrote).
        for (const bool held : {false, true}) {
            SCOPED_TRACE(held ? "records held" : "records read for the row");
            std::optional<kwo::DeductionRecordsHold> hold;
            if (held)
                hold.emplace();
            Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m_.get(), a_.get());
            row->SetSDYF(c.month);
            row->SetSRE(A("30000"));
            ASSERT_TRUE(row->SetPropTextByName(c.path, c.amount));
            ExpectCapVerdict(row.get(), m_->VerifyObject(row.get(), "1"), c.path, c.refusal);
        }
    }
}

}  // namespace
}  // namespace ykyj_mgr_test
