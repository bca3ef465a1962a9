// The whole-column edit: rows change only when the save of the edited rows committed.

#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

// Runs whole-column edits on three saved wage rows and compares two views afterwards: the amounts
// held in the row list and those in the database table. SetUp inserts the rows and loads them back
// into a second list, which each test passes to ModifyEntireColumn. Memory and Stored write both
// views in one format, so a single expected string can show that they moved together or that
// neither moved.
class ColumnEditTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        m_ = NewManager<kwo::TWageItemManager>();
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m_->NewTaxItems();
        int n = 0;
        for (const char* sre : {"1000", "2000", "3000"}) {
            // The ids become E1, E2 and E3 in step with 1000, 2000 and 3000, so ordering by NSRID
            // also orders the amounts. The failing-save test relies on E2 being the middle row.
            Ref<kwo::INsrItem> p = AddPayee("E" + std::to_string(++n));
            Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m_.get(), p.get());
            row->SetSRE(A(sre));
            rows->AddTaxItem(row.get());
        }
        ASSERT_EQ(m_->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << m_->GetErrorInfo()->GetErrorMsg();
        rows_ = m_->NewTaxItems();
        ASSERT_EQ(m_->LoadObjects(rows_.get(), true, nullptr, nullptr, nullptr, true), 0);
        ASSERT_EQ(rows_->GetCount(), 3);
    }

    std::string Memory() {
        std::string out;
        for (int i = 0; i < rows_->GetCount(); ++i)
            out += (i ? "," : "") + rows_->GetTaxItem(i)->GetSRE().Format(2);
        return out;
    }
    std::string Stored() {
        // The inner query fixes the row order and prints two decimals; group_concat then joins
        // with its default comma, giving the same shape as Memory.
        return Scalar(
            "SELECT group_concat(SRE) FROM (SELECT printf('%.2f', SRE) SRE FROM KWO_YKYJ_GZXJB ORDER BY "
            "NSRID)");
    }

    Ref<kwo::TWageItemManager> m_;
    Ref<kwo::IKWO_YKYJ_TaxItems> rows_;
};

TEST_F(ColumnEditTest, AddingToAnAmountColumnChangesRowsAndTable) {
    ASSERT_EQ(m_->ModifyEntireColumn(rows_.get(), "＋", nullptr, "100", "本期收入"), 0)
        << Report(m_->GetErrorInfo()->GetErrorMsg());
    EXPECT_EQ(Memory(), "1100.00,2100.00,3100.00");
    EXPECT_EQ(Stored(), "1100.00,2100.00,3100.00");
    // Code 2 accompanies a report on success as well as on failure, so only the return value tells
    // the two apart.
    ASSERT_EQ(m_->GetErrorInfo()->GetErrorCode(), 2);
    EXPECT_NE(Report(m_->GetErrorInfo()->GetErrorMsg()).find("共处理[3]条信息，其中成功编辑[3]条。"),
              std::string::npos);
}

TEST_F(ColumnEditTest, AFailedSaveLeavesRowsAndTableAsTheyWere) {
    // In SQLite, RAISE(ABORT) undoes just the statement that fired it. If E1 was already updated
    // to 2000.00, it returns to 1000.00 only when the whole save is rolled back.
    Exec(
        "CREATE TRIGGER ykyj_refuse BEFORE UPDATE ON KWO_YKYJ_GZXJB WHEN NEW.NSRID='E2' "
        "BEGIN SELECT RAISE(ABORT, '不许修改'); END");
    EXPECT_EQ(m_->ModifyEntireColumn(rows_.get(), "×", nullptr, "2", "本期收入"), -1);
    EXPECT_EQ(Memory(), "1000.00,2000.00,3000.00");
    EXPECT_EQ(Stored(), "1000.00,2000.00,3000.00");
    ASSERT_EQ(m_->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = Report(m_->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(report.find("纳税人[张E2]"), std::string::npos) << report;
    EXPECT_NE(report.find("不许修改"), std::string::npos) << report;
}

TEST_F(ColumnEditTest, RefusedOperationsChangeNothing) {
    struct Case {
        const char* op;
        const char* operand;
        const char* caption;
        int code;
        const char* text;  // in the message, or in the report for code 2
    };
    const Case cases[] = {
        {"+", "100", "本期收入", 2, "不支持的操作[+]。"},   // only the full-width signs are operators
        {"＋", "100", "备注", 2, "不支持的操作[＋]。"},     // no arithmetic on a text column
        {"÷", "0", "本期收入", 1000001, "除数不能为零。"},  // ends the edit before anything is saved
        {"=", "1", "没有这一列", 2002041, "列[没有这一列]不存在，请检查。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op + std::string(" ") + c.caption);
        EXPECT_EQ(m_->ModifyEntireColumn(rows_.get(), c.op, nullptr, c.operand, c.caption), -1);
        EXPECT_EQ(m_->GetErrorInfo()->GetErrorCode(), c.code);
        const std::string text =
            c.code == 2 ? Report(m_->GetErrorInfo()->GetErrorMsg()) : m_->GetErrorInfo()->GetErrorMsg();
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        // The cases share one row list, so this also confirms that the next case starts from the
        // original amounts.
        EXPECT_EQ(Memory(), "1000.00,2000.00,3000.00");
        EXPECT_EQ(Stored(), "1000.00,2000.00,3000.00");
    }
}

TEST_F(ColumnEditTest, DividingAnAmountColumnKeepsTheCents) {
    ASSERT_EQ(m_->ModifyEntireColumn(rows_.get(), "÷", nullptr, "3", "本期收入"), 0)
        << Report(m_->GetErrorInfo()->GetErrorMsg());
    // 1000 / 3 and 2000 / 3 are rounded to the cent, 333.33 and 666.67, before they are stored.
    EXPECT_EQ(Stored(), "333.33,666.67,1000.00");
    // An empty operand is accepted, unlike "0", and leaves the amounts from the first division in
    // place.
    ASSERT_EQ(m_->ModifyEntireColumn(rows_.get(), "÷", nullptr, "", "本期收入"), 0);
    EXPECT_EQ(Stored(), "333.33,666.67,1000.00");
}

}  // namespace
}  // namespace ykyj_mgr_test
