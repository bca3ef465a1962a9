// The automatic fill of the special additional deductions over a set of deduction amounts.

#include "withholding/managers/AutoCalcZXFJKC.h"
#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

using kwo::DateTime;

// Takes real calendar dates only, since the result of FromParts is dereferenced directly.
DateTime D(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

// The expected count runs from the latest of January, the month of employment and the first valid
// month to the earliest of June, the month of leaving and the last valid month. Employment in
// March thus gives March to June, 4 months.
TEST(DeductionMonths, CountTheMonthsOfTheYearThatApply) {
    struct Case {
        const char* name;
        // 1 counts each month that applies, 0 counts the record once, and another value counts
        // nothing. The "once" case expects 1 although its validity ended in May, before the month
        // asked for.
        int ydbz;
        DateTime employed, left, from, to;
        int months;
    };
    const DateTime none = DateTime::NoDate();
    const Case cases[] = {
        {"employed in March, valid all year", 1, D(2024, 3, 1), none, D(2024, 1, 1), D(2024, 12, 31), 4},
        {"left in April", 1, D(2020, 1, 1), D(2024, 4, 15), D(2024, 1, 1), D(2024, 12, 31), 4},
        {"once", 0, D(2020, 1, 1), none, D(2024, 5, 1), D(2024, 5, 31), 1},
        {"valid from after the month", 1, D(2020, 1, 1), none, D(2024, 7, 1), D(2024, 12, 31), 0},
        {"valid until last year", 1, D(2020, 1, 1), none, D(2023, 1, 1), D(2023, 12, 31), 0},
        {"an unknown YDBZ counts for no month", 7, D(2020, 1, 1), none, D(2024, 1, 1), D(2024, 12, 31), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kwo::TAutoCalcZXFJKC::DeductionMonths(c.ydbz, "202406", c.employed, c.left, c.from, c.to),
                  c.months)
            << c.name;
}

// Each test starts from five saved wage rows and a set of deduction records, then runs the fill
// and compares the stored columns. P1 to P4 are in listed_; P5 has a row but is left out, so its
// values show whether a run reaches beyond the list.
class AutoFillTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        m_ = NewManager<kwo::TWageItemManager>();
        listed_ = nsr_->NewNsrItems();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m_->NewTaxItems();
        for (const char* id : {"P1", "P2", "P3", "P4", "P5"}) {
            Ref<kwo::INsrItem> p = AddPayee(id);
            if (std::string(id) != "P5")
                listed_->AddNsrItem(p.get());
            rows->AddTaxItem(NewRow(m_.get(), p.get()).get());
        }
        // These two dates shorten the monthly records to four months each: P1 gets 4 × 1,000 of
        // kind 0201, P3 gets 4 × 400 of kind 0202.
        Payee("P1")->SetRZSGRQ(D(2024, 3, 1));
        Payee("P3")->SetLZRQ(D(2024, 4, 15));
        ASSERT_EQ(m_->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << m_->GetErrorInfo()->GetErrorMsg();
        Deduction("P1", "0201", 1, "2024-01-01", "2024-12-31", 1000);
        Deduction("P1", "0206", 0, "2024-01-01", "2024-12-31", 2000);
        Deduction("P1", "0202", 1, "2024-07-01", "2024-12-31", 400);   // not yet valid
        Deduction("P1", "0203", 0, "2024-01-01", "2024-12-31", 9999);  // serious illness: not filled
        // P2 holds a loan and a rent record for the same period, the conflict that the fill has to
        // report instead of choosing one.
        Deduction("P2", "0204", 0, "2024-01-01", "2024-12-31", 1000);
        Deduction("P2", "0205", 0, "2024-01-01", "2024-12-31", 1500);
        Deduction("P3", "0202", 1, "2024-01-01", "2024-12-31", 400);
        Deduction("P4", "0204", 0, "2024-01-01", "2024-12-31", 1000);
        // The rows must be saved before these updates, which otherwise would match nothing. Each
        // sets the total along with its one deduction, so the row still adds up.
        Exec("UPDATE KWO_YKYJ_GZXJB SET ZFZJZCLJ=800, ZXFJKCHJLJ=800 WHERE NSRID='P4'");
        Exec("UPDATE KWO_YKYJ_GZXJB SET ZNJYZCLJ=500, ZXFJKCHJLJ=500, GXBZ=0 WHERE NSRID='P5'");
    }

    Ref<kwo::INsrItem> Payee(const std::string& id) { return nsr_->FindNsrItemByNSRID(id); }
    // With ydbz 1 the amount is per month, with 0 it is for the whole year. Several records of one
    // kind may be added for a payee.
    void Deduction(const char* id, const char* kind, int ydbz, const char* from, const char* to, int amount) {
        Exec(kwo::ErrorFormat(
            "INSERT INTO KWO_ZXFJKC_KCJEB (KJYWRID, BSND, NSRID, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) "
            "VALUES (7, '2024', '%s', '%s', '%s', '%s', %d, %d)",
            std::string(id), std::string(kind), std::string(from), std::string(to), amount, ydbz));
    }
    // "ZNJY/JXJY/ZFDK/ZFZJ/SYLR/total" of a payee's row.
    std::string Stored(const char* id) {
        // SQLite's %d cuts off fractions and prints NULL as 0, so this text compares whole yuan
        // only.
        return Scalar(
            std::string("SELECT printf('%d/%d/%d/%d/%d/%d', ZNJYZCLJ, JXJYZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, "
                        "SYLRZCLJ, ZXFJKCHJLJ) FROM KWO_YKYJ_GZXJB WHERE NSRID='") +
            id + "'");
    }

    Ref<kwo::TWageItemManager> m_;
    Ref<kwo::INsrItems> listed_;
};

TEST_F(AutoFillTest, FillingModeKeepsWhatTheRowsHoldAndLeavesConflictingHousingToTheUser) {
    ASSERT_EQ(m_->AutoFillZXFJKC(listed_.get(), "FG=0;", nullptr), 0) << m_->GetErrorInfo()->GetErrorMsg();
    const std::string message = m_->GetErrorInfo()->GetErrorMsg();
    EXPECT_NE(message.find("专项附加扣除自动预填成功【4】位人员"), std::string::npos) << message;
    // P2 is named in the message yet still counted among the four payees.
    EXPECT_NE(message.find("张P2（1101051980010P2）"), std::string::npos) << message;
    EXPECT_EQ(Stored("P1"), "4000/0/0/0/2000/6000");  // four months since March, elderly once
    EXPECT_EQ(Stored("P2"), "0/0/0/0/0/0");           // loan and rent both: neither filled
    EXPECT_EQ(Stored("P3"), "0/1600/0/0/0/1600");     // January to April, then left
    EXPECT_EQ(Stored("P4"), "0/0/0/800/0/800");       // the row's rent stays, no loan beside it
    EXPECT_EQ(Stored("P5"), "500/0/0/0/0/500");       // not listed
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "GXBZ=1 AND NSRID<>'P5'"), 4);
}

TEST_F(AutoFillTest, OverwritingModeClearsTheMonthFirstUnlessLimitedToTheListedPayees) {
    ASSERT_EQ(m_->AutoFillZXFJKC(listed_.get(), "FG=1;FW=2;", nullptr), 0)
        << m_->GetErrorInfo()->GetErrorMsg();
    // Overwriting drops the row's rent of 800, so the loan is no longer blocked and its 1,000 is
    // filled once.
    EXPECT_EQ(Stored("P4"), "0/0/1000/0/0/1000");
    EXPECT_EQ(Stored("P5"), "500/0/0/0/0/500");
    ASSERT_EQ(m_->AutoFillZXFJKC(listed_.get(), "FG=1;", nullptr), 0) << m_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Stored("P1"), "4000/0/0/0/2000/6000");
    // Without FW=2 the clearing covers the whole month: P5 loses its 500 and, not being listed,
    // gets nothing back.
    EXPECT_EQ(Stored("P5"), "0/0/0/0/0/0");
    // P1's 6,000, P3's 1,600 and P4's 1,000; P2 and P5 add nothing.
    EXPECT_EQ(m_->GetTotalZXFJKCHJLJ(), A("8600"));
}

// The standards of the shipped dictionaries for June 2024: elderly support 3,000 a month for an only
// child, so six months fill 18,000; a record above the law's amount is filled at the cap.
TEST_F(AutoFillTest, TakesTheStandardsOfItsMonth) {
    kwo::SetItemDicts(nullptr);
    Deduction("P2", "0206", 1, "2024-01-01", "2024-12-31", 3000);
    // Six months at 3,500 would be 21,000; the cap of 6 × 3,000 leaves 18,000.
    Deduction("P4", "0206", 1, "2024-01-01", "2024-12-31", 3500);
    Deduction("P4", "0204", 1, "2024-01-01", "2024-12-31", 1200);
    ASSERT_EQ(m_->AutoFillZXFJKC(listed_.get(), "FG=1;", nullptr), 0) << m_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Stored("P2"), "0/0/0/0/18000/18000");
    EXPECT_EQ(Stored("P4"), "0/0/6000/0/18000/24000");  // loan 1,000 once plus 1,200 × 6, at 6 × 1,000
    // The row check has to accept the amount the fill produces, so the same 18,000 is put into a
    // new row and verified.
    auto row = NewRow(m_.get(), Payee("P2").get());
    ASSERT_TRUE(row->SetPropTextByName("LJZXFJKC.SYLRZC", "18000"));
    EXPECT_EQ(row->Verify("1"), 0) << row->GetErrorMsg();
}

TEST_F(AutoFillTest, RunsInsideTheCallersTransaction) {
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_EQ(m_->AutoFillZXFJKC(listed_.get(), "FG=1;", nullptr), 0) << m_->GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(db_->RollbackTrans());
    // A commit inside the fill would leave P1's 6,000 here. P5's 500 shows that the clearing is
    // rolled back too.
    EXPECT_EQ(Stored("P1"), "0/0/0/0/0/0");
    EXPECT_EQ(Stored("P5"), "500/0/0/0/0/500");
}

TEST_F(AutoFillTest, AFailedWriteKeepsNothingAndNamesThePayee) {
    // P3 has no 0201 record, but SQLite fires this trigger whenever the UPDATE names the column,
    // even if its value stays the same.
    Exec(
        "CREATE TRIGGER ykyj_refuse BEFORE UPDATE OF ZNJYZCLJ ON KWO_YKYJ_GZXJB WHEN NEW.NSRID='P3' "
        "BEGIN SELECT RAISE(ABORT, '不许修改'); END");
    EXPECT_EQ(m_->AutoFillZXFJKC(listed_.get(), "FG=0;", nullptr), -1);
    EXPECT_NE(m_->GetErrorInfo()->GetErrorMsg().find("张P3（1101051980010P3）：不许修改"), std::string::npos)
        << m_->GetErrorInfo()->GetErrorMsg();
    // The trigger does not refuse P1, so its zeros show that one payee's failure undoes the whole
    // fill.
    EXPECT_EQ(Stored("P1"), "0/0/0/0/0/0");
}

}  // namespace
}  // namespace ykyj_mgr_test
