// The checks and the tax that read stored rows: the whole-year bonus with the payee's stored normal
// wage, and the several-months bonus once a payee and tax year.

#include "nonresident/items/TaxItemQNJ.h"
#include "nonresident/managers/tests/ManagerFixture.h"

namespace fjm_test {
namespace {

using kwo::TFJMKind;

class BonusTest : public StoredRowsTest {
  protected:
    // A normal-wage row of payee P1 stored for the month.
    void StoreWage(const char* sre, const std::string& month, int agent = kAgent) {
        Ref<kwo::IKWO_FJM_TaxItem> wage = Row(TFJMKind::WJRZCGZXJ, sre, month);
        wage->SetKJYWRID(agent);
        ASSERT_EQ(wage->CalcTax(""), 0) << wage->GetErrorMsg();
        Store(kwo::FJMKindTable(TFJMKind::WJRZCGZXJ), "INSERT", wage.get());
    }
    static Ref<kwo::TKWO_FJM_TaxItemQNJ> Bonus(const char* sre, const std::string& month = kMonth) {
        Ref<kwo::TKWO_FJM_TaxItemQNJ> row(new kwo::TKWO_FJM_TaxItemQNJ);
        row->SetSDXM(kwo::FJMKindOf(TFJMKind::QNJ).sdxm);
        Fill(row.get(), sre, month);
        row->SetWageLoader(kwo::FJMStoredWages(row.get()));
        return row;
    }
};

// Until 2018 the bonus takes the shortfall of the month's stored wage below its deduction (4,800 for a
// person without domicile) and the rate of a twelfth in the 2011 table, one quick deduction.
TEST_F(BonusTest, TheWholeYearBonusTakesTheShortfallOfTheStoredWage) {
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("201806", 0, nullptr));
    StoreWage("3000", "201806");
    StoreWage("20000", "201805");     // another month
    StoreWage("20000", "201806", 8);  // another agent
    Ref<kwo::TKWO_FJM_TaxItemQNJ> row = Bonus("12000", "201806");
    ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorMsg();
    EXPECT_EQ(row->GetDYGZ(), A("3000"));
    EXPECT_EQ(row->GetDYGZJCFY(), A("4800"));
    EXPECT_EQ(row->GetYGZXJSDYJCFYECE(), A("1800"));
    EXPECT_EQ(row->GetYNSSDE(), A("10200"));
    EXPECT_EQ(row->GetYNSE(), Amount::FromYuan(10200 * 3 / 100));  // 850 a month: 3 %
    EXPECT_EQ(row->Verify("1"), 0) << row->GetErrorMsg();

    // The row's own income month counts, not the current one: May's wage leaves no shortfall.
    Ref<kwo::TKWO_FJM_TaxItemQNJ> may = Bonus("36000", "201805");
    ASSERT_EQ(may->CalcTax(""), 0) << may->GetErrorMsg();
    EXPECT_EQ(may->GetYGZXJSDYJCFYECE(), A("0"));
    EXPECT_EQ(may->GetYNSE(), Amount::FromYuan(36000 * 10 / 100 - 105));  // 3,000 a month: 10 %

    Ref<kwo::TKWO_FJM_TaxItemQNJ> march = Bonus("60000", "201803");
    ASSERT_EQ(march->CalcTax(""), 0) << march->GetErrorMsg();
    EXPECT_EQ(march->GetYNSE(), Amount::FromYuan(60000 * 20 / 100 - 555));  // 5,000 a month: 20 %
    EXPECT_EQ(march->Verify("1"), -1);
    EXPECT_EQ(march->GetFirstErrorMsg(), "检测到该人员不存在工资薪金数据，请先填写。");
    ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
}

TEST_F(BonusTest, AStoredWageOfAnotherPayeeIsNotTheBonusPayees) {
    StoreWage("3000", kMonth);
    Ref<kwo::TKWO_FJM_TaxItemQNJ> row = Bonus("12000");
    row->SetNsr(Payee("P_").get());
    std::string message;
    EXPECT_EQ(row->CheckGzxjExist(message), -1);
    EXPECT_EQ(message, "检测到该人员不存在工资薪金数据，请先填写。");
}

TEST_F(StoredRowsTest, ASeveralMonthsBonusIsAddedOnceAPayeeAndYear) {
    auto stored = [&](int agent, const char* payee, const char* month, TFJMKind kind) {
        Ref<kwo::IKWO_FJM_TaxItem> row = Row(kind, "1000", month);
        row->SetKJYWRID(agent);
        row->SetNsr(Payee(payee).get());
        Store(kwo::FJMKindTable(kind), "INSERT", row.get());
    };
    // The same month, other items, agents, payees and years do not count.
    stored(7, "P1", kMonth, TFJMKind::WJRYSYJJ);
    stored(7, "P1", "202403", TFJMKind::WJRZCGZXJ);
    stored(7, "P1", "202312", TFJMKind::WJRYSYJJ);
    stored(8, "P1", "202402", TFJMKind::WJRYSYJJ);
    stored(7, "P'2", "202402", TFJMKind::WJRYSYJJ);
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::WJRYSYJJ, "60000");
    row->SetTagValue("SAVETYPE", "INSERT");
    EXPECT_EQ(row->Verify("1"), 0) << row->GetErrorMsg();

    stored(7, "P1", "202402", TFJMKind::WJRYSYJJ);
    EXPECT_EQ(row->Verify("1"), -1);
    EXPECT_EQ(row->GetFirstErrorMsg(),
              "该人员在[2024]年[02]月已填写[外籍人员数月奖金]信息，一个人一个税款所属年度内只允许填写一次。");
    // Rows being changed are not asked; a payee id with a quote is a value, not statement text.
    row->SetTagValue("SAVETYPE", "UPDATE");
    EXPECT_EQ(row->Verify("1"), 0);
    Ref<kwo::IKWO_FJM_TaxItem> quoted = Row(TFJMKind::WJRYSYJJ, "100");
    quoted->SetNsr(Payee("P'2").get());
    quoted->SetTagValue("SAVETYPE", "INSERT");
    EXPECT_EQ(quoted->Verify("1"), -1);
    EXPECT_NE(quoted->GetErrorMsg().find("[02]月"), std::string::npos) << quoted->GetErrorMsg();
}

}  // namespace
}  // namespace fjm_test
