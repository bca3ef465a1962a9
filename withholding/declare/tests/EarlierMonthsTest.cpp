// What the local bureau holds of the earlier months is what it accepted: January declared, amended and
// invalidated through the module's own services, and each time February's download of the earlier
// months (the online calculation) and the declared-report query answer what stands of January.

#include <nlohmann/json.hpp>

#include "outside/corvane/KWOQueryManager.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/testing/DeclaringFixture.h"

namespace ykyj_declaring_test {
namespace {

// The tax withheld by the end of a month on cumulative wages: the yearly rate table over the income
// less 5,000 a month, less nothing else.
Amount TaxOfCumulativeWages(long long income, int months) {
    const long long taxable = std::max(0LL, income - 5000LL * months);
    static const struct {
        long long upTo;
        int percent;
        long long quick;
    } bands[] = {{36000, 3, 0},       {144000, 10, 2520},  {300000, 20, 16920}, {420000, 25, 31920},
                 {660000, 30, 52920}, {960000, 35, 85920}, {-1, 45, 181920}};
    for (const auto& b : bands)
        if (b.upTo < 0 || taxable <= b.upTo)
            return Amount::FromYuan(taxable * b.percent - b.quick * 100) / 100;
    return Amount();
}

class EarlierMonthsTest : public DeclaringTest {
  protected:
    void SetUp() override {
        DeclaringTest::SetUp();
        if (HasFatalFailure())
            return;
        AddPayee("P1");
        AddPayee("P2");
    }

    void Switch(const std::string& month) {
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(month, 0, nullptr));
    }
    // The month's wages of the two payees (none for a null), replacing what the month held, calculated
    // and summarized.
    void Wages(const std::string& month, const char* p1, const char* p2) {
        const std::string day = month.substr(0, 4) + "-" + month.substr(4, 2);
        Exec("DELETE FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7 AND SDYF = '" + month + "'");
        for (const auto& [nsrid, sre] : {std::pair{"P1", p1}, std::pair{"P2", p2}})
            if (sre)
                Exec(
                    "INSERT INTO KWO_YKYJ_GZXJB(KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) "
                    "VALUES(7, '" +
                    std::string(nsrid) + "', '" + kwo::GetBaseFuncs()->MakeRowId() + "', '" + day +
                    "-01', '" + day + "-28', '" + month + "', '0101', " + sre + ", 1)");
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << calc->GetErrorInfo()->GetErrorMsg();
        ASSERT_TRUE(calc->Summarize(nullptr)) << calc->GetErrorInfo()->GetErrorMsg();
    }
    // Declares the month's record as it stands and applies the bureau's feedback.
    void DeclareAndFeedBack(kwo::IYKYJDeclareInfo* record) {
        ASSERT_EQ(Manager()->Declare(record, nullptr), 0) << ErrorText();
        ASSERT_EQ(Manager()->FeedBack(record, nullptr), 0) << ErrorText();
        ASSERT_EQ(record->GetSBFKBZ(), 3) << record->GetStatusText();
    }
    // January's record as it stands invalidated, the bureau's feedback applied.
    void InvalidateJanuary() {
        Switch("202401");
        Ref<kwo::IYKYJDeclareInfo> january = Current();
        ASSERT_EQ(Manager()->InvalidDeclare(january.get(), nullptr), 0) << ErrorText();
        ASSERT_EQ(Manager()->FeedBack(january.get(), nullptr), 0) << ErrorText();
    }
    // February's earlier months as the online calculation downloads them: per payee "SRE/YKJSE" of
    // the wages, and the notice of the download.
    std::map<std::string, std::string> February(std::string& notice) { return EarlierOf("202402", notice); }
    std::map<std::string, std::string> EarlierOf(const std::string& month, std::string& notice) {
        Switch(month);
        Ref<kwo::IYKYJPreviousTaxManager> previous = kwo::GetYKYJPreviousTaxManager();
        Ref<kwo::IYKYJPreviousTaxItems> items;
        EXPECT_EQ(previous->Download("tbsOnline", items, nullptr), 0)
            << previous->GetErrorInfo()->GetErrorMsg();
        notice = previous->GetErrorInfo()->GetErrorMsg();
        std::map<std::string, std::string> out;
        for (int i = 0; items && i < items->GetCount(); ++i) {
            Ref<kwo::IYKYJPreviousTaxItem> item = items->GetPreviousTaxItem(i);
            if (item->GetSRE() != Amount() || item->GetYKJSE() != Amount())
                out[item->GetNSRID() + "/" + item->GetSDXM()] =
                    item->GetSRE().Format(2) + "/" + item->GetYKJSE().Format(2);
        }
        return out;
    }
    // What the bureau answers for the earlier months when January's wages were these.
    static std::map<std::string, std::string> Held(long long p1, long long p2) {
        auto figures = [](long long wages) {
            return Amount::FromYuan(wages).Format(2) + "/" + TaxOfCumulativeWages(wages, 1).Format(2);
        };
        return {{"P1/0101", figures(p1)}, {"P2/0101", figures(p2)}};
    }
    // The declared-report query's rows of January: per row its name, type, persons and income.
    std::vector<std::string> DeclaredJanuary() {
        Ref<kwo::corvane::TKWOQueryManager> query(new kwo::corvane::TKWOQueryManager);
        std::string reply;
        EXPECT_EQ(query->QueryDeclareReports(R"({"skssqq":"202401","skssqz":"202401"})", reply, nullptr), 0);
        std::vector<std::string> rows;
        const nlohmann::json answer = nlohmann::json::parse(reply, nullptr, false);
        if (answer.is_object() && answer.contains("data"))
            for (const nlohmann::json& row : answer["data"])
                rows.push_back(row.value("sbbmc", "") + "|" + row.value("sblx", "") + "|" +
                               row.value("skssqq", "") + "|" + row.value("sbrs", "") + "|" +
                               row.value("bqsrhjhj", ""));
        return rows;
    }
};

TEST_F(EarlierMonthsTest, FebruaryGetsWhatStandsOfJanuaryAtTheBureau) {
    Switch("202401");
    Wages("202401", "40000", "8000");
    Ref<kwo::IYKYJDeclareInfo> january = Current();
    ASSERT_TRUE(january);
    std::string notice;
    // Nothing declared yet: the bureau holds nothing of January.
    EXPECT_TRUE(February(notice).empty());
    EXPECT_NE(notice.find("未获取到1月份的申报信息"), std::string::npos) << notice;
    Switch("202401");
    january = Current();
    DeclareAndFeedBack(january.get());
    EXPECT_EQ(February(notice), Held(40000, 8000));

    // February's calculation counts January: cumulative wages of two months, less January's tax.
    Wages("202402", "40000", nullptr);
    EXPECT_EQ(
        Scalar("SELECT printf('%.2f', YBTSE) FROM KWO_YKYJ_GZXJJSB WHERE KJYWRID = 7 AND SDYF = '202402' "
               "AND NSRID = 'P1'"),
        (TaxOfCumulativeWages(80000, 2) - TaxOfCumulativeWages(40000, 1)).Format(2));
    EXPECT_EQ(DeclaredJanuary(),
              (std::vector<std::string>{"综合所得个人所得税预扣预缴报告表|0|2024-01-01|2|48000.00",
                                        "汇总|0|2024-01-01|2|48000.00"}));

    // Invalidated, January is gone; declared again, it answers the new declaration.
    InvalidateJanuary();
    // (the records February held of it come back with nothing, flagged for the calculation)
    EXPECT_TRUE(February(notice).empty());
    EXPECT_TRUE(DeclaredJanuary().empty());
    Switch("202401");
    Wages("202401", "50000", "8000");
    january = Current();
    DeclareAndFeedBack(january.get());
    EXPECT_EQ(February(notice), Held(50000, 8000));

    // Amended, January answers its amendment; the amendment invalidated, the declaration before it.
    Switch("202401");
    january = Current();
    ASSERT_EQ(Manager()->StartAmend(january.get(), nullptr), 0) << ErrorText();
    Wages("202401", "30000", "9000");
    january = Current();
    DeclareAndFeedBack(january.get());
    EXPECT_EQ(February(notice), Held(30000, 9000));
    EXPECT_EQ(DeclaredJanuary(),
              (std::vector<std::string>{"综合所得个人所得税预扣预缴报告表|1|2024-01-01|2|39000.00",
                                        "汇总|0|2024-01-01|2|39000.00"}));
    InvalidateJanuary();
    EXPECT_EQ(February(notice), Held(50000, 8000));
}

// A month declared on the earlier months the bureau answered is itself what the next month gets: the
// year's wages and tax so far, each payee's of the latest month that declares the payee.
TEST_F(EarlierMonthsTest, MarchGetsTheYearSoFarAsFebruaryDeclaredIt) {
    Switch("202401");
    Wages("202401", "40000", "8000");
    Ref<kwo::IYKYJDeclareInfo> january = Current();
    DeclareAndFeedBack(january.get());
    std::string notice;
    EXPECT_EQ(February(notice), Held(40000, 8000));
    Wages("202402", "45000", nullptr);
    Ref<kwo::IYKYJDeclareInfo> february = Current();
    DeclareAndFeedBack(february.get());
    EXPECT_EQ(EarlierOf("202403", notice),
              (std::map<std::string, std::string>{
                  {"P1/0101", "85000.00/" + TaxOfCumulativeWages(85000, 2).Format(2)},
                  {"P2/0101", Held(40000, 8000).at("P2/0101")}}));
}

}  // namespace
}  // namespace ykyj_declaring_test
