// The months a calculation of March would miss: what the bureau or the client's own results lack
// although the agent's own records say the months count.

#include "withholding/calc/previous/tests/PreviousFixture.h"

namespace ykyj_previous_test {
namespace {

using kwo::localbureau::EarlierPeriodAnswer;
using kwo::localbureau::EarlierPeriodFile;

constexpr const char* kZzhm1 = "110105198001010011";
constexpr const char* kZzhm2 = "110105198001010022";

class EarlierGapTest : public PreviousTest {
  protected:
    void SetUp() override {
        PreviousTest::SetUp();
        AddPayee("P1", kZzhm1);
        AddPayee("P2", kZzhm2);
    }
    void Declared(const std::string& month) {
        Exec("INSERT INTO KWO_YKYJ_SBZB (KJYWRID, SDYF, KJYF, WYSBH, SBCS, SBBZ, SBFKBZ) VALUES (7, '" +
             month + "', '" + month + "', 'W" + month + "', 1, 2, 3)");
    }
    void Wages(const std::string& nsrid, const std::string& month) {
        Exec(
            "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE, GXBZ) VALUES (7, "
            "'" +
            nsrid + "', 'R" + nsrid + month + "', '2024-01-01', '2024-01-31', '" + month +
            "', '0101', 8000, 0)");
    }
    // The bureau answers the payees of `zzhms` with their figures, nobody when it is empty.
    void Answer(const std::vector<std::string>& zzhms) {
        std::vector<J078Fields> records;
        for (const std::string& zzhm : zzhms)
            records.push_back(J078Element(zzhm, "0101", "16000.00", "90.00"));
        EarlierPeriodAnswer a;
        a.businessFile = EarlierPeriodFile(records);
        peer_->SetEarlierPeriods(kDjxh, "2024-03", a);
    }
    std::string Message() { return manager_->GetErrorInfo()->GetErrorMsg(); }
};

TEST_F(EarlierGapTest, TheMonthsTheFiguresLackAreNamed) {
    struct Case {
        const char* name;
        const char* source;
        std::vector<std::string> declared;
        std::vector<std::pair<std::string, std::string>> wages;  // payee, month
        std::vector<std::string> answered;                       // documents the bureau answers
        const char* missing;
    };
    const Case cases[] = {
        {"declared here, nothing at the bureau", "tbsOnline", {"202401", "202402"}, {}, {}, "1月至2月"},
        {"a new agent", "tbsOnline", {}, {}, {}, ""},
        {"wages of February never declared", "tbsOnline", {}, {{"P1", "202402"}}, {}, "2月"},
        {"a payee the bureau does not know",
         "tbsOnline",
         {"202401", "202402"},
         {{"P1", "202401"}, {"P2", "202402"}},
         {kZzhm1},
         "2月"},
        {"everything answered",
         "tbsOnline",
         {"202401", "202402"},
         {{"P1", "202401"}, {"P2", "202402"}},
         {kZzhm1, kZzhm2},
         ""},
        {"January not declared", "tbsLocal", {"202402"}, {{"P1", "202401"}}, {}, "1月"},
        {"every month declared", "tbsLocal", {"202401", "202402"}, {{"P1", "202401"}}, {}, ""},
        {"a new agent's own results", "tbsLocal", {}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        for (const char* table : {"KWO_YKYJ_SBZB", "KWO_YKYJ_GZXJB", "KWO_YKYJ_WYLJB"})
            Exec(std::string("DELETE FROM ") + table);
        for (const std::string& month : c.declared)
            Declared(month);
        for (const auto& [nsrid, month] : c.wages)
            Wages(nsrid, month);
        Answer(c.answered);
        Ref<kwo::IYKYJPreviousTaxItems> items;
        ASSERT_EQ(manager_->Download(c.source, items, nullptr), 0) << c.name << ": " << Message();
        std::string missing;
        ASSERT_EQ(manager_->CheckEarlierPeriods(c.source, missing), 0) << c.name << ": " << Message();
        EXPECT_EQ(missing, c.missing) << c.name;
        if (missing.empty()) {
            EXPECT_EQ(Message(), "") << c.name;
        } else {
            // The notice names the months and both ways out.
            EXPECT_NE(Message().find(missing + "的申报信息"), std::string::npos)
                << c.name << ": " << Message();
            EXPECT_NE(Message().find("如果是新登记注册单位"), std::string::npos) << c.name;
            EXPECT_NE(Message().find("【重新计算】"), std::string::npos) << c.name;
        }
    }
}

TEST_F(EarlierGapTest, ANewAgentConfirmedGoesOnForItsMonthOnly) {
    Declared("202401");
    Answer({});
    std::string missing;
    ASSERT_EQ(manager_->CheckEarlierPeriods("tbsOnline", missing), 0) << Message();
    EXPECT_EQ(missing, "1月");
    manager_->ConfirmNewAgent();
    ASSERT_EQ(manager_->CheckEarlierPeriods("tbsOnline", missing), 0) << Message();
    EXPECT_EQ(missing, "");
    // April asks again: the word was for March.
    SwitchMonth("202404");
    Declared("202403");
    ASSERT_EQ(manager_->CheckEarlierPeriods("tbsOnline", missing), 0) << Message();
    EXPECT_EQ(missing, "1月、3月");
}

}  // namespace
}  // namespace ykyj_previous_test
