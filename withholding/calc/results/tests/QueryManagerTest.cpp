// The calculation detail query of one payee.

#include <nlohmann/json.hpp>

#include "withholding/calc/formulas/CalcItem.h"
#include "withholding/calc/results/tests/ResultsFixture.h"

namespace ykyj_results_test {
namespace {

class QueryManagerTest : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        AddPayee("P1", "001");
        AddPayee("P2", "002");
        manager_ = category_->GetQueryManager();
        ASSERT_TRUE(manager_);
    }
    static Ref<kwo::IYKYJCalcItem> Record(const std::string& kind, const std::string& nsrid,
                                          const std::string& sdzm = "", const std::string& wyid = "") {
        Ref<kwo::IYKYJCalcItem> r = kwo::NewCalcItemOfKind(kind);
        r->SetKJYWRID(kAgent);
        r->SetSDYF(kMonth);
        r->SetNSRID(nsrid);
        r->SetSDZM(sdzm);
        r->SetWYID(wyid);
        return r;
    }
    // The rows, or a parse failure.
    nlohmann::json Rows(kwo::IYKYJCalcItem* item) {
        std::string text;
        EXPECT_EQ(manager_->QueryCalcItemMX(item, text), 0) << manager_->GetLastError()->GetErrorMsg();
        last_ = text;
        return nlohmann::json::parse(text);
    }
    void Labour(const char* wyid, const char* sdxm, const char* sre) {
        Exec(std::string("INSERT INTO KWO_YKYJ_FGZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, "
                         "BZ) VALUES (7, "
                         "'P1', '") +
             wyid + "', '2024-06-01', '2024-06-30', '202406', '" + sdxm + "', " + sre + ", '劳务')");
    }

    Ref<kwo::IKWO_YKYJ_QueryManager> manager_;
    std::string last_;
};

TEST_F(QueryManagerTest, TheWageRecordShowsEveryWageRowWithItsEarlierFigures) {
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, BZ) VALUES "
        "(7, 'P1', 'W1', '2024-06-01', '2024-06-30', '202406', '0101', 10000, '正常工资'), (7, 'P1', 'W2', "
        "'2024-06-01', '2024-06-30', '202406', '0104', 500, ''), "
        "(7, 'P2', 'W3', '2024-06-01', '2024-06-30', '202406', '0101', 1, '')");
    Exec(
        "INSERT INTO KWO_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR) VALUES (7, '202406', 'P1', "
        "'0101', "
        "50000, 20)");
    nlohmann::json rows = Rows(Record("0100", "P1").get());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["WYID"], "W1");
    EXPECT_EQ(rows[0]["SRE"], "10000");  // every value a text
    EXPECT_EQ(rows[0]["LJSRE"], "50000");
    EXPECT_EQ(rows[0]["LSMSSR"], "20");
    EXPECT_EQ(rows[0]["BZ"], "正常工资");
    EXPECT_EQ(rows[1]["LJSRE"], "");
    // The income table's columns first, in its order, then the joined ones; Chinese escaped.
    EXPECT_EQ(last_.find("[{\"KJYWRID\":\"7\",\"NSRID\":\"P1\",\"WYID\":\"W1\""), 0u) << last_;
    EXPECT_NE(last_.find("\\u6b63\\u5e38\\u5de5\\u8d44"), std::string::npos);
    for (unsigned char c : last_)
        EXPECT_LT(c, 0x80);
}

TEST_F(QueryManagerTest, LabourRecordsReadTheirOwnCalculationTable) {
    Labour("L1", "0401", "3000");
    Labour("L2", "0401", "4000");
    Labour("L3", "0402", "5000");
    Exec(
        "INSERT INTO KWO_YKYJ_FGZXJJSB (KJYWRID, SDYF, NSRID, SDXM, WYID) VALUES (7, '202406', 'P1', '0401', "
        "'L2')");
    Exec("INSERT INTO KWO_YKYJ_FGZXJLJJSB (KJYWRID, SDYF, NSRID, SDXM) VALUES (7, '202406', 'P1', '0402')");
    nlohmann::json perPayment = Rows(Record("0400", "P1", "0401", "L2").get());
    ASSERT_EQ(perPayment.size(), 1u);
    EXPECT_EQ(perPayment[0]["SRE"], "4000");
    nlohmann::json commissions = Rows(Record("0400", "P1", "0402").get());
    ASSERT_EQ(commissions.size(), 1u);
    EXPECT_EQ(commissions[0]["WYID"], "L3");
    EXPECT_EQ(Rows(Record("0400", "P2", "0402").get()).dump(), "[]");
}

TEST_F(QueryManagerTest, RoyaltiesNarrowToThePaymentWhenItHasAnId) {
    Labour("R1", "0500", "100");
    Labour("R2", "0500", "200");
    Ref<kwo::IYKYJCalcItem> record = Record("0500", "P1");
    record->SetPropTextByName("SDXM", "0500");
    EXPECT_EQ(Rows(record.get()).size(), 2u);
    record->SetWYID("R2");
    nlohmann::json one = Rows(record.get());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["SRE"], "200");
}

TEST_F(QueryManagerTest, ARecordWithoutAnIncomeItemIsRefused) {
    std::string json = "unchanged";
    EXPECT_EQ(manager_->QueryCalcItemMX(nullptr, json), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "查询对象没有！");
    Ref<kwo::IYKYJCalcItem> record = Record("0100", "P1");
    record->SetPropTextByName("SDXM", "0X99");
    EXPECT_EQ(manager_->QueryCalcItemMX(record.get(), json), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "查询对象无所得项目！");
    EXPECT_EQ(json, "unchanged");
}

}  // namespace
}  // namespace ykyj_results_test
