// The agent's declared reports of a period range (grouped under their periods) and the lines of one
// report, asked of the local bureau peer through the query manager.

#include <ctime>

#include "views/reportlookup/ReportDataInfo.h"
#include "views/reportlookup/tests/QueryFixture.h"

namespace {

using kwo::reportlookup::TDataProvider;
using kwo::reportlookup::TReportDataProvider;

constexpr const char* kDjxh = "10013100000000000007";

std::string LocalDay(long long millis) {
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

class ReportDataTest : public QueryTest {
  protected:
    void SetUp() override {
        QueryTest::SetUp();
        Start();
        peer_->Reports().SetReports(kDjxh, R"([
          {"sbbmc":"汇总","sblx":"0","skssqq":"2019-01-01","sbsj":"1548950400000","sbrs":"12","bqsrhjhj":"120000.5","ybtsehj":"3456.78"},
          {"sbbmc":"综合所得个人所得税预扣预缴报告表","sblx":"0","skssqq":"2019-01-01","sbsj":"1548950400000","sbrs":10,
           "bqsrhjhj":"100,000.00","ybtsehj":"3000","jywysbh":"SB0701-201901"},
          {"sbbmc":"限售股转让所得扣缴个人所得税报告表","sblx":"7","skssqq":"2019-01-01","sbsj":"0","sbrs":"2",
           "bqsrhjhj":"20000.5","ybtsehj":"456.78","jywysbh":"SB0636-201901"},
          {"sbbmc":" 汇总 ","sblx":"1","skssqq":"2019-02-01","sbsj":"abc","sbrs":"3","bqsrhjhj":"0","ybtsehj":"0"},
          {"sbbmc":"综合所得个人所得税预扣预缴报告表","sblx":"0","skssqq":"2019-03-01","sbsj":"0","sbrs":"1",
           "bqsrhjhj":"1","ybtsehj":"1","jywysbh":"SB0701-201903"},
          {"sbbmc":"汇总","sblx":"0","skssqq":"2020-05-01","sbsj":"0","sbrs":"1","bqsrhjhj":"1","ybtsehj":"1"}
        ])");
    }
};

TEST_F(ReportDataTest, ReportsAreGroupedUnderTheirPeriodsAndOrphansDropped) {
    TReportDataProvider provider;
    ASSERT_EQ(provider.LoadData("201901", "201912"), 0) << ::testing::PrintToString(ShownTexts());
    ASSERT_EQ(provider.Count(), 2);  // 2020-05 lies outside the periods; 2019-03 has no period row
    const auto* january = provider.GetItem(0);
    EXPECT_EQ(january->periodStart, "2019-01-01");
    EXPECT_EQ(january->declareType, "正常申报");
    EXPECT_EQ(january->persons, 12);
    EXPECT_EQ(january->income.Format(2), "120000.50");
    EXPECT_EQ(january->declareDate, LocalDay(1548950400000));
    EXPECT_EQ(january->GetReportName(), "汇总");
    ASSERT_EQ(january->children.size(), 2u);
    EXPECT_EQ(january->children[0]->kind, "SB0701");
    EXPECT_EQ(january->children[0]->serial, "SB0701-201901");
    EXPECT_EQ(january->children[0]->income.Format(2), "100000.00");
    EXPECT_EQ(january->children[0]->GetReportName(), "综合所得个人所得税预扣预缴报告表");
    EXPECT_EQ(january->children[1]->kind, "SB0636");
    EXPECT_EQ(january->children[1]->declareType, "");
    EXPECT_EQ(january->children[1]->declareDate, LocalDay(0));

    const auto* february = provider.GetItem(1);  // " 汇总 " is a period row once trimmed
    EXPECT_EQ(february->declareType, "更正申报");
    EXPECT_EQ(february->declareDate, LocalDay(0));  // a date that is no number counts as 0
    EXPECT_TRUE(february->children.empty());
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(ReportDataTest, FailuresAndEmptyAnswersLeaveNoRowsOfAnEarlierQuery) {
    TReportDataProvider provider;
    ASSERT_EQ(provider.LoadData("201901", "201912"), 0);
    ASSERT_EQ(provider.Count(), 2);

    peer_->SetJsonRefusal("CX01", "查询服务暂停");
    EXPECT_EQ(provider.LoadData("201901", "201912"), -1);
    EXPECT_EQ(provider.Count(), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"查询服务暂停"});

    TReportDataProvider other;
    EXPECT_EQ(other.DoBuildResult(R"({"data":[]})"), 0);
    EXPECT_EQ(other.DoBuildResult(R"({"nodata":1})"), -1);
    EXPECT_EQ(other.DoBuildResult("not json"), -1);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"未查询到所选属期内的申报记录。", "下载报文异常。",
                                                      "下载报文异常。"}));
    // An element without a member every row needs ends the reading: nothing of it is shown.
    EXPECT_EQ(other.DoBuildResult(R"({"data":[{"sbbmc":"汇总","sblx":"0","skssqq":"2019-01-01","sbsj":"0",
               "sbrs":"1","bqsrhjhj":"1","ybtsehj":"1"},{"sbbmc":"汇总","skssqq":"2019-02-01"}]})"),
              -1);
    EXPECT_EQ(other.Count(), 0);
}

TEST_F(ReportDataTest, DetailLinesFollowTheKindsLayoutAndEachLoadReplacesTheLast) {
    peer_->Reports().SetDetails("SB0703-201901", R"([
      {"gh":"001","xm":"约翰","zzlx":"护照","zzhm":"E1234567","sdxm":"工资薪金所得","sdxmdm":"0101","sl":"3",
       "sre":"10,000.00","xdsl":"5","sskcs":"210","ybtse":"290.5"},
      {"gh":"002","xm":"玛丽","zzlx":"护照","zzhm":"E7654321","sdxm":"劳务报酬所得","sdxmdm":"0400","sl":"20",
       "sre":"5000","xdsl":"0","sskcs":"0","ybtse":"800"}
    ])");
    TDataProvider nonResident("SB0703");
    ASSERT_TRUE(nonResident.InitColumns());
    ASSERT_EQ(nonResident.LoadData("SB0703-201901", "2019-01-01", "", "", "", ""), 0);
    ASSERT_EQ(nonResident.Count(), 2);
    const auto& first = nonResident.Rows()[0];
    EXPECT_EQ(first->GetPropTextByName("XM"), "约翰");
    EXPECT_EQ(first->GetPropTextByName("SRE"), "10000.00");
    EXPECT_EQ(first->GetPropTextByName("XDSL"), "5.00");
    EXPECT_EQ(first->GetPropTextByName("SSKCS"), "210.00");

    // The filters reach the bureau; the lines of the first load are not kept beside the second's.
    ASSERT_EQ(nonResident.LoadData("SB0703-201901", "2019-01-01", "0400", "玛丽", "", ""), 0);
    ASSERT_EQ(nonResident.Count(), 1);
    EXPECT_EQ(nonResident.Rows()[0]->GetPropTextByName("GH"), "002");

    // The classified kind has no treaty rate: the same lines fill only what its class has.
    peer_->Reports().SetDetails("SB0702-201901", R"([{"gh":"003","xm":"李四","sre":"800","xdsl":"5"}])");
    TDataProvider classified("SB0702");
    ASSERT_TRUE(classified.InitColumns());
    ASSERT_EQ(classified.LoadData("SB0702-201901", "2019-01-01", "", "", "", ""), 0);
    EXPECT_EQ(classified.Rows()[0]->GetPropTextByName("SRE"), "800.00");
    EXPECT_FALSE(classified.Rows()[0]->PropExists("XDSL"));

    // A text that does not read as an amount fails the load and leaves no lines.
    EXPECT_EQ(classified.DoBuildResult(R"({"mxdata":[{"gh":"1","sre":"12abc"}]})"), -1);
    EXPECT_EQ(classified.Count(), 0);
    EXPECT_TRUE(ShownTexts().empty());
}

// Answers of every shape give the lines the document reading gives: plain lines are read as they
// stream, any other shape is read as a document.
TEST_F(ReportDataTest, AnswersOfUnusualShapeAreReadAsDocuments) {
    TDataProvider p("SB0702");
    ASSERT_TRUE(p.InitColumns());
    struct Case {
        const char* answer;
        int result;
        int lines;
        const char* xm;   // of the last line
        const char* sre;  // of the last line
    };
    const Case cases[] = {
        {R"({"code":{"a":[1,2]},"mxdata":[{"gh":1,"xm":"甲","sre":12.5},{"xm":"乙","sre":null}]})", 0, 2,
         "乙", "0.00"},
        {R"({"mxdata":[{"xm":"甲","sre":800,"fj":{"x":1}}]})", 0, 1, "甲", "800.00"},  // a nested member
        {R"({"mxdata":[{"xm":"甲","qt":{"x":1}}]})", -1, 0, "", ""},                   // that is no amount
        {R"({"mxdata":[{"xm":"甲","xm":"丙","sre":1e2}]})", 0, 1, "丙", "100.00"},     // the last of a pair
        {R"({"mxdata":[]})", 0, 0, "", ""},
        {R"({"mxdata":[{"xm":"甲"}],"mxdata":[{"xm":"乙"},{"xm":"丁"}]})", 0, 2, "丁", "0.00"},
        {R"({"mxdata":[{"xm":true}]})", 0, 1, "true", "0.00"},
        {R"({"mxdata":"none"})", -1, 0, "", ""},
        {R"({"mxdata":[1]})", -1, 0, "", ""},
        {R"({"data":[]})", -1, 0, "", ""},
        {R"({"mxdata":[{"xm":"甲"})", -1, 0, "", ""},  // cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(p.DoBuildResult(c.answer), c.result);
        ASSERT_EQ(p.Count(), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(p.Rows().back()->GetPropTextByName("XM"), c.xm);
            EXPECT_EQ(p.Rows().back()->GetPropTextByName("SRE"), c.sre);
        }
    }
}

TEST_F(ReportDataTest, AKindWithoutLayoutIsRefusedWithTheMessage) {
    TDataProvider unknown("SB9999");
    EXPECT_FALSE(unknown.InitColumns());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"列信息配置不存在，请检查系统环境是否完整。"});
}

}  // namespace
