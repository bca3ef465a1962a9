// The withholding module's business documents over a real database: a month with rows of every kind,
// the escaping of payee texts, an empty month, the refusals, and the paging of large months.

#include <algorithm>
#include <filesystem>
#include <functional>

#include "withholding/declare/documents/AttachedDocuments.h"
#include "withholding/declare/documents/tests/DocumentsFixture.h"

namespace ykyj_documents_test {
namespace {

const char* const kRateMessage =
    "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系服务商或主管税务机关处理。";

const std::vector<std::string> kHeadElements = {
    "sblxDm",  "kjywrlx",  "kjywrtyshxydm", "kjywrmc",    "kjywrdjxh", "skssqq", "skssqz",    "tbrq1",
    "sffbmsb", "bmbh",     "bmmc",          "fddbrfzrxm", "jbrxm",     "dljgr",  "dljgjbrxm", "dljgjbrzyzjhm",
    "dlsbrq",  "zgswjgDm", "zgswjgMc",      "slrDm",      "slrxm",     "slrq",   "jdxzDm"};

const std::vector<std::string> kDetailElements = {
    "xh",       "sfmxsb",   "nsrxm",      "sfzjlxdm",   "sfzjlxmc",   "sfzjhm",    "gjhdqszdm", "gjhdqmc",
    "djxh",     "zrrdah",   "sdxmdm",     "sdxmmc",     "bqsre",      "ljsre",     "bqfy",      "bqmssr",
    "ljmssr",   "yjbjcfy",  "ljjbjcfy",   "jbylbxf",    "jbyilbxf",   "sybxf",     "zfgjj",     "bqzxkcHj",
    "ljzxkcHj", "nj",       "syjkbx",     "syylbx",     "qtje",       "bqqtkcHj",  "ljqtkcHj",  "znjyzc",
    "sylrzc",   "zfdklxzc", "zfzjzc",     "jxjyzc",     "bqzxfjkcHj", "ljznjyzc",  "ljsylrzc",  "ljzfdklxzc",
    "ljzfzjzc", "ljjxjyzc", "ljzxfjkcHj", "bqzykcdjze", "ljzykcdjze", "ljynssde",  "sl1",       "sskcs",
    "ljynse",   "bqjmse",   "ljjmse",     "ljyingkjse", "bqyiyujse",  "ljyiyujse", "ybtse",     "bz",
    "bqsbsjbz", "ljfy",     "yxkcdsf"};

const std::vector<std::string> kSummaryElements = {
    "xh",       "nsrxm",    "sfzjlxdm", "sfzjlxmc",   "sfzjhm",     "gjhdqszdm", "gjhdqmc",
    "djxh",     "zrrdah",   "sdxmdm",   "sdxmmc",     "ljsre",      "ljfy",      "ljmssr",
    "ljjbjcfy", "ljzxkcHj", "ljqtkcHj", "ljzxfjkcHj", "ljzykcdjze", "ljynssde",  "sl1",
    "sskcs",    "ljynse",   "ljjmse",   "ljyingkjse", "ljyiyujse",  "ybtse"};

const std::vector<std::string> kTotalElements = {
    "hjBqsre",      "hjLjsre",    "hjBqfy",     "hjLjfy",       "hjBqmssr",     "hjLjmssr",     "hjLjjbjcfy",
    "hjJbylbxf",    "hjJbyilbxf", "hjSybxf",    "hjZfgjj",      "hjBqzxkcHj",   "hjLjzxkcHj",   "hjNj",
    "hjSyjkbx",     "hjSyylbx",   "hjYxkcdsf",  "hjQtje",       "hjBqqtkcHj",   "hjLjqtkcHj",   "hjZnjyzc",
    "hjSylrzc",     "hjZfdklxzc", "hjZfzjzc",   "hjJxjyzc",     "hjBqzxfjkcHj", "hjLjznjyzc",   "hjLjsylrzc",
    "hjLjzfdklxzc", "hjLjzfzjzc", "hjLjjxjyzc", "hjLjzxfjkcHj", "hjBqzykcdjze", "hjLjzykcdjze", "hjLjynssde",
    "hjLjynse",     "hjBqjmse",   "hjLjjmse",   "hjLjyingkjse", "hjBqyiyujse",  "hjLjyiyujse",  "hjYbtse"};

// Totals and the row element whose values they add up, where every kind of row writes what it adds.
const std::vector<std::pair<std::string, std::string>> kTotalOfRows = {{"hjBqsre", "bqsre"},
                                                                       {"hjLjsre", "ljsre"},
                                                                       {"hjBqmssr", "bqmssr"},
                                                                       {"hjLjmssr", "ljmssr"},
                                                                       {"hjNj", "nj"},
                                                                       {"hjLjynssde", "ljynssde"},
                                                                       {"hjLjynse", "ljynse"},
                                                                       {"hjBqjmse", "bqjmse"},
                                                                       {"hjLjjmse", "ljjmse"},
                                                                       {"hjLjyingkjse", "ljyingkjse"},
                                                                       {"hjBqyiyujse", "bqyiyujse"},
                                                                       {"hjLjyiyujse", "ljyiyujse"},
                                                                       {"hjYbtse", "ybtse"}};

pugi::xml_node Body(const pugi::xml_document& doc) {
    return doc.child("taxML").child("body");
}

// Every kind of row of a month: one payee per source, a summary-declaration row, the cumulative rows
// behind the summary list, and a relief, a health policy and a pension account.
class MonthOfEveryKind : public DocumentsTest {
  protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        if (HasFatalFailure())
            return;
        oddName_ = std::string("王<&") + kOutsideGbk;
        Ref<kwo::INsrItem> p1 = AddPayee("P1", oddName_);
        p1->SetDJXH("DJ-P1");
        p1->SetZZRDZDAH("DAH-P1");
        for (const char* id : {"P2", "P3", "P4", "P5", "P6", "P7", "P8"})
            AddPayee(id, std::string("张") + id);

        const Values tax = {{"YNSSDE", "3000"}, {"SL", "3"},     {"SSKCS", "0"},   {"YNSE", "90"},
                            {"YINGKJSE", "90"}, {"YBTSE", "90"}, {"ZYKCDJZE", "0"}};
        auto with = [&](Values extra) {
            Values v = tax;
            v.insert(v.end(), extra.begin(), extra.end());
            return v;
        };
        // 1 wages, with the cumulative row of the summary list
        Calc("KWO_YKYJ_GZXJFCB", "P1", "0101",
             with({{"SRE", "60000"},
                   {"MSSR", "0"},
                   {"JCFY", "30000"},
                   {"JMSE", "10"},
                   {"YKJSE", "450"},
                   {"SBSJBZ", "1"}}));
        Income("KWO_YKYJ_GZXJB", "P1", "0101",
               {{"SRE", "10000"},
                {"MSSD", "0"},
                {"JCFY", "5000"},
                {"JMSE", "10"},
                {"YKJSE", "0"},
                {"BZ", "备注<1>&"}});
        Insert("KWO_YKYJ_GZXJJSB", {{"NSRID", "P1"}, {"SRE", "60000"}, {"SL", "3"}, {"YNSE", "90"}});
        // 2 labour remuneration per payment, declared as "0401"
        Calc("KWO_YKYJ_FGZXJJSB", "P2", "0400",
             {{"WYID", "W-P2"},
              {"YNSSDE", "800"},
              {"SL", "20"},
              {"YNSE", "160"},
              {"YINGKJSE", "160"},
              {"YBTSE", "160"}});
        Income("KWO_YKYJ_FGZXJB", "P2", "0400", {{"SRE", "1000"}, {"FY", "200"}, {"YKJSE", "0"}}, "W-P2");
        // 3 annual bonus, 4 annuity, 5 compensation
        Calc("KWO_YKYJ_QNJMXJSB", "P3", "0103", with({{"JCFY", "0"}}));
        Income("KWO_YKYJ_QNJMXB", "P3", "0103", {{"SRE", "36000"}});
        Calc("KWO_YKYJ_NJLQJSB", "P4", "0110", with({}));
        Income("KWO_YKYJ_NJLQMXB", "P4", "0110", {{"SRE", "3000"}});
        Calc("KWO_YKYJ_JCLDHTYCXBCJSB", "P5", "0108", with({}));
        Income("KWO_YKYJ_JCLDHTYCXBCB", "P5", "0108", {{"SRE", "300000"}});
        // 6 early retirement, 7 equity incentives
        Calc("KWO_YKYJ_TQTXJSB", "P6", "0111", with({}));
        Income("KWO_YKYJ_TQTXMXB", "P6", "0111", {{"SRE", "100000"}, {"QT", "12.5"}});
        Calc("KWO_YKYJ_GRGQJLSRJSB", "P7", "0109",
             {{"YNSSDE", "3000"}, {"SL", "3"}, {"YNSE", "90"}, {"YINGKJSE", "90"}, {"YBTSE", "90"}});
        Income("KWO_YKYJ_GRGQJLSRMXB", "P7", "0109", {{"SRE", "50000"}, {"LJSRE", "0"}});
        // 8 cumulative labour remuneration keeps its own item code
        Calc("KWO_YKYJ_FGZXJLJJSB", "P8", "0402", with({{"SRE", "9000"}, {"FY", "1800"}}));
        Income("KWO_YKYJ_FGZXJB", "P8", "0402", {{"SRE", "3000"}, {"FY", "600"}});
        // 9 an income item declared as a summary; its tax after relief is below 0
        Insert("KWO_YKYJ_HZSJMXB", {{"SDXM", "0499"},
                                    {"SL", "20"},
                                    {"SRE", "500"},
                                    {"YNSE", "10"},
                                    {"JMSE", "15"},
                                    {"YBTSE", "0"},
                                    {"QSRQ", "2024-06-01"}});
        // the schedules
        Income("KWO_YKYJ_GZXJB", "P2", "0101",
               {{"SRE", "1"}, {"JMSE", "1200"}, {"SYJKBX", "99.5"}, {"SYYLBX", "1000"}});
        Insert("KWO_YKYJ_JMMXB", {{"NSRID", "P2"},
                                  {"SDXM", "0101"},
                                  {"JMSX", kRelief},
                                  {"JMXZ", kReliefNature},
                                  {"JMJE", "1200"},
                                  {"JMFS", "0"},
                                  {"SJLY", "0"}});
        Insert("KWO_YKYJ_SYJKBXMXB", {{"NSRID", "P2"},
                                      {"SYSBM", "201810000000000001"},
                                      {"QSRQ", "2024-01-01"},
                                      {"ZZRQ", "2024-12-31"},
                                      {"NDBF", "2400"},
                                      {"YDBF", "200"},
                                      {"BQKCJE", "99.5"},
                                      {"BDSXRQ", "2023-05-01"},
                                      {"SJLY", "0"}});
        Insert("KWO_YKYJ_SYYLBXMXB", {{"NSRID", "P2"},
                                      {"SYYLZHBH", "ZH<01>"},
                                      {"SBKCYF_Q", "201903"},
                                      {"SBKCYF_Z", "202406"},
                                      {"BSJYM", "8064"},
                                      {"NDBF", "12000"},
                                      {"YDBF", "1000"},
                                      {"BQKCJE", "1000"},
                                      {"SJLY", "0"}});
    }
    std::string oddName_;
};

TEST_F(MonthOfEveryKind, WritesTheDeclarationDocumentAsTheLayoutGives) {
    TTestGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetErrorInfo()->GetErrorMsg();
    std::string raw;
    pugi::xml_document doc = Document(kwo::kYKYJDocument, &raw);

    // Frame: declaration, CR LF, root start tag with two blanks before xmlns; no line breaks after it.
    EXPECT_EQ(raw.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"zhsdykyjbgbYwbw\" "
                        "bbh=\"String\" xmlbh=\"String\" xmlmc=\"String\" xsi:schemaLocation=\"",
                        0),
              0u);
    EXPECT_NE(raw.find("TaxMLBd_A061005019_v1.1.xsd\"  xmlns=\""), std::string::npos);
    EXPECT_EQ(raw.find('\n', raw.find("<taxML")), std::string::npos);
    EXPECT_TRUE(raw.ends_with("</body><bodyAffix>text</bodyAffix></taxML>"));

    pugi::xml_node root = doc.child("taxML");
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"head", "body", "bodyAffix"}));
    pugi::xml_node head = root.child("head");
    EXPECT_EQ(ChildNames(head), kHeadElements);
    EXPECT_STREQ(head.child_value("skssqq"), "2024-06-01");
    EXPECT_STREQ(head.child_value("skssqz"), "2024-06-30");
    EXPECT_STREQ(head.child_value("tbrq1"), "2024-07-05");
    EXPECT_STREQ(head.child_value("kjywrtyshxydm"), "A007");
    EXPECT_STREQ(head.child_value("jbrxm"), "无");
    EXPECT_STREQ(head.child_value("slrxm"), "受理人");

    pugi::xml_node body = Body(doc);
    EXPECT_EQ(ChildNames(body),
              (std::vector<std::string>{"zhsdykyjbgbLjMxLb", "zhsdykyjbgbLjHzMxLb", "zhsdykyjbgbLjMxHj"}));

    // One row per source, numbered across the sources, each with every child in order.
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : body.child("zhsdykyjbgbLjMxLb").children()) {
        EXPECT_STREQ(row.name(), "zhsdykyjbgbLjMx");
        EXPECT_EQ(ChildNames(row), kDetailElements);
        EXPECT_EQ(row.child_value("xh"), std::to_string(rows.size() + 1));
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 9u);
    struct Expected {
        const char* nsrxm;
        const char* sdxmdm;
        const char* sl1;
        const char* bqsre;
    };
    const Expected expected[] = {{"", "0101", "0.03", "10000"},      {"张P2", "0401", "0.2", "1000"},
                                 {"张P3", "0103", "0.03", "36000"},  {"张P4", "0110", "0.03", "3000"},
                                 {"张P5", "0108", "0.03", "300000"}, {"张P6", "0111", "0.03", "100000"},
                                 {"张P7", "0109", "0.03", "50000"},  {"张P8", "0402", "0.03", "3000"},
                                 {"", "0499", "0.2", "500"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0 && i < 8) {
            EXPECT_STREQ(rows[i].child_value("nsrxm"), expected[i].nsrxm);
        }
        EXPECT_STREQ(rows[i].child_value("sdxmdm"), expected[i].sdxmdm);
        EXPECT_STREQ(rows[i].child_value("sl1"), expected[i].sl1);
        EXPECT_STREQ(rows[i].child_value("bqsre"), expected[i].bqsre);
        EXPECT_STREQ(rows[i].child_value("sfmxsb"), i == 8 ? "0" : "1");
    }
    // The payee of a row, the item names, and what each kind writes of its own.
    EXPECT_EQ(std::string(rows[0].child_value("nsrxm")), oddName_);
    EXPECT_STREQ(rows[0].child_value("sfzjlxdm"), "201");
    EXPECT_STREQ(rows[0].child_value("sfzjlxmc"), "居民身份证");
    EXPECT_STREQ(rows[0].child_value("sfzjhm"), "1101051980010P1");
    EXPECT_STREQ(rows[0].child_value("gjhdqszdm"), "156");
    EXPECT_STREQ(rows[0].child_value("djxh"), "DJ-P1");
    EXPECT_STREQ(rows[0].child_value("zrrdah"), "DAH-P1");
    EXPECT_STREQ(rows[0].child_value("sdxmmc"), "正常工资薪金");
    EXPECT_STREQ(rows[0].child_value("ljsre"), "60000");
    EXPECT_STREQ(rows[0].child_value("bqsbsjbz"), "1");
    EXPECT_STREQ(rows[0].child_value("bz"), "备注<1>&");
    EXPECT_STREQ(rows[0].child_value("bqfy"), "");
    EXPECT_STREQ(rows[1].child_value("sdxmmc"), "劳务报酬所得");
    EXPECT_STREQ(rows[1].child_value("bqfy"), "200");
    EXPECT_STREQ(rows[1].child_value("ljfy"), "200");
    EXPECT_STREQ(rows[5].child_value("qtje"), "12.5");
    EXPECT_STREQ(rows[7].child_value("ljfy"), "1800");
    EXPECT_STREQ(rows[8].child_value("nsrxm"), "");
    EXPECT_STREQ(rows[8].child_value("ljyingkjse"), "0");

    // The totals: 42 children with two decimals, each the sum of what the rows write.
    pugi::xml_node totals = body.child("zhsdykyjbgbLjMxHj");
    EXPECT_EQ(ChildNames(totals), kTotalElements);
    for (pugi::xml_node total : totals.children()) {
        const std::string text = total.child_value();
        EXPECT_EQ(text.size() - text.find('.'), 3u) << total.name() << " " << text;
    }
    for (const auto& [total, element] : kTotalOfRows) {
        Amount sum;
        for (pugi::xml_node row : rows)
            sum += A(row.child_value(element.c_str()));
        EXPECT_EQ(totals.child_value(total.c_str()), sum.Format(2)) << total;
    }
    EXPECT_STREQ(totals.child_value("hjBqfy"), "800.00");  // labour 200 and cumulative labour 600
    EXPECT_STREQ(totals.child_value("hjLjqtkcHj"), "12.50");

    // The cumulative summary list: wages under the group code, labour as "0401", the cumulative labour
    // row with its own code.
    std::vector<std::pair<std::string, std::string>> summary;
    for (pugi::xml_node row : body.child("zhsdykyjbgbLjHzMxLb").children()) {
        EXPECT_EQ(ChildNames(row), kSummaryElements);
        EXPECT_EQ(row.child_value("xh"), std::to_string(summary.size() + 1));
        summary.emplace_back(row.child_value("nsrxm"), row.child_value("sdxmdm"));
    }
    EXPECT_EQ(summary, (std::vector<std::pair<std::string, std::string>>{{oddName_, "0100"},
                                                                         {"张P2", "0401"},
                                                                         {"张P3", "0103"},
                                                                         {"张P4", "0110"},
                                                                         {"张P5", "0108"},
                                                                         {"张P7", "0109"},
                                                                         {"张P6", "0111"},
                                                                         {"张P8", "0402"}}));
    EXPECT_EQ(g.GetFileList().size(), 4u);
}

TEST_F(MonthOfEveryKind, TheDeclarationKeepsAnEncryptedReportCopy) {
    const std::string copy =
        hub_->GetSubAppInfo()->GetUserDataPath() + "Logs/Reports/" + info_->GetWYSBH() + ".zip";
    std::filesystem::remove(copy);
    TTestGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetErrorInfo()->GetErrorMsg();
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_NE(kwo::LoadStringFromFile(copy), kwo::LoadStringFromFile(temp_ + kwo::kYKYJDocument));
}

TEST_F(MonthOfEveryKind, TextsAreEscapedAndKeptExactly) {
    TTestGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetErrorInfo()->GetErrorMsg();
    std::string raw;
    Document(kwo::kYKYJDocument, &raw);
    EXPECT_NE(raw.find("<nsrxm>王&lt;&amp;" + std::string(kOutsideGbk) + "</nsrxm>"), std::string::npos);
    EXPECT_NE(raw.find("<bz>备注&lt;1&gt;&amp;</bz>"), std::string::npos);
    EXPECT_EQ(raw.find("[xm"), std::string::npos);
    std::string pension;
    Document(kwo::kPensionDocument, &pension);
    EXPECT_NE(pension.find("<syylzhbh>ZH&lt;01&gt;</syylzhbh>"), std::string::npos);
}

TEST_F(MonthOfEveryKind, AttachedDocumentsCarryTheSchedules) {
    TTestGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(g.GetFileList(),
              (std::vector<std::string>{temp_ + kwo::kYKYJDocument, temp_ + kwo::kReliefDocument,
                                        temp_ + kwo::kHealthDocument, temp_ + kwo::kPensionDocument}));
    struct Case {
        const char* file;
        const char* rootType;
        const char* list;
        std::vector<std::string> row;
    };
    const std::vector<std::string> payee = {"xm",        "sfzjlxdm", "sfzjlxmc", "sfzjhm",
                                            "gjhdqszdm", "gjhdqmc",  "djxh",     "zrrdah"};
    auto with = [&](const char* number, std::vector<std::string> rest) {
        std::vector<std::string> names = {number};
        names.insert(names.end(), payee.begin(), payee.end());
        names.insert(names.end(), rest.begin(), rest.end());
        return names;
    };
    const Case cases[] = {
        {kwo::kReliefDocument, "jmssxbgbYwbw", "jmsxxlb",
         with("xh", {"ssyhlx", "sdxmdm", "sdxmmc", "jmsxDm", "jmsxmc", "jmxzDm", "jmxzmc", "jmse"})},
        {kwo::kHealthDocument, "syjkbxYwbw", "syjkbxmxlb",
         with("mxxh", {"sysbh", "ndbf", "ydbf", "bdsxrq", "bqkcje"})},
        {kwo::kPensionDocument, "syylbxYwbw", "syylbxmxlb",
         with("mxxh", {"syylzhbh", "sbkcyfq", "sbkcyfz", "bsjym", "ndbf", "ydbf", "bqkcje"})},
    };
    std::map<std::string, pugi::xml_node> firstRows;
    std::vector<pugi::xml_document> docs(3);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].file);
        docs[i] = Document(cases[i].file);
        pugi::xml_node root = docs[i].child("taxML");
        EXPECT_STREQ(root.attribute("xsi:type").value(), cases[i].rootType);
        EXPECT_EQ(ChildNames(root), std::vector<std::string>{cases[i].list});
        pugi::xml_node row = root.child(cases[i].list).first_child();
        ASSERT_TRUE(row);
        EXPECT_EQ(ChildNames(row), cases[i].row);
        EXPECT_STREQ(row.first_child().child_value(), "1");
        EXPECT_STREQ(row.child_value("xm"), "张P2");
        firstRows[cases[i].file] = row;
    }
    pugi::xml_node relief = firstRows[kwo::kReliefDocument];
    EXPECT_STREQ(relief.child_value("jmse"), "1200");
    EXPECT_STREQ(relief.child_value("jmsxmc"), "其他减免");
    EXPECT_STREQ(relief.child_value("jmxzmc"), "其他减免性质");
    EXPECT_STREQ(relief.child_value("ssyhlx"), "1");
    pugi::xml_node health = firstRows[kwo::kHealthDocument];
    EXPECT_STREQ(health.child_value("bqkcje"), "99.5");
    EXPECT_STREQ(health.child_value("ndbf"), "2400");
    EXPECT_STREQ(health.child_value("bdsxrq"), "2023-05-01");
    pugi::xml_node pension = firstRows[kwo::kPensionDocument];
    EXPECT_STREQ(pension.child_value("sbkcyfq"), "2019-03");
    EXPECT_STREQ(pension.child_value("sbkcyfz"), "2024-06");
    EXPECT_STREQ(pension.child_value("bqkcje"), "1000");
}

// Payees with several income rows of one item in the month (two periods of wages, of the bonus and of
// equity incentives; two commission payments), each with one calculation row: one detail and one
// summary row each, with the month's amounts summed and the texts of the first row in key order.
TEST_F(DocumentsTest, SeveralIncomeRowsOfAnItemGiveOneRow) {
    for (const char* id : {"P1", "P2", "P3", "P4"})
        AddPayee(id, std::string("张") + id);
    // Each row: the period and id, then its amounts; the later period (or id) written first.
    auto income = [&](const std::string& table, const std::string& nsrid, const std::string& sdxm,
                      const char* qsrq, const char* wyid, Values values) {
        values.insert(
            values.begin(),
            {{"NSRID", nsrid}, {"SDXM", sdxm}, {"WYID", wyid}, {"QSRQ", qsrq}, {"ZZRQ", "2024-06-30"}});
        Insert(table, std::move(values));
    };
    const Values tax = {{"YNSSDE", "3000"}, {"SL", "3"}, {"YNSE", "90"}, {"YINGKJSE", "90"}, {"YBTSE", "90"}};
    auto with = [&](Values extra) {
        extra.insert(extra.end(), tax.begin(), tax.end());
        return extra;
    };
    Calc("KWO_YKYJ_GZXJFCB", "P1", "0101",
         with({{"SRE", "60000"}, {"JCFY", "30000"}, {"JMSE", "10"}, {"YKJSE", "450"}}));
    Insert("KWO_YKYJ_GZXJJSB", with({{"NSRID", "P1"}, {"SRE", "60000"}}));
    income("KWO_YKYJ_GZXJB", "P1", "0101", "2024-06-16", "G2",
           {{"SRE", "4000"},
            {"JCFY", "2500"},
            {"ZNJYZC", "500"},
            {"JMSE", "4"},
            {"YKJSE", "100"},
            {"BZ", "下"}});
    income("KWO_YKYJ_GZXJB", "P1", "0101", "2024-06-01", "G1",
           {{"SRE", "6000"},
            {"JCFY", "2500"},
            {"ZNJYZC", "500"},
            {"JMSE", "6"},
            {"YKJSE", "200"},
            {"BZ", "上"}});
    Calc("KWO_YKYJ_FGZXJLJJSB", "P2", "0402", with({{"SRE", "9000"}, {"FY", "1800"}, {"YKJSE", "150"}}));
    income("KWO_YKYJ_FGZXJB", "P2", "0402", "2024-06-01", "L2",
           {{"SRE", "2000"}, {"FY", "400"}, {"YKJSE", "30"}, {"BZ", "第二笔"}});
    income("KWO_YKYJ_FGZXJB", "P2", "0402", "2024-06-01", "L1",
           {{"SRE", "1000"}, {"FY", "200"}, {"YKJSE", "20"}, {"BZ", "第一笔"}});
    Calc("KWO_YKYJ_QNJMXJSB", "P3", "0103", with({{"JCFY", "0"}}));
    income("KWO_YKYJ_QNJMXB", "P3", "0103", "2024-06-16", "B2", {{"SRE", "16000"}, {"YKJSE", "5"}});
    income("KWO_YKYJ_QNJMXB", "P3", "0103", "2024-06-01", "B1", {{"SRE", "20000"}, {"YKJSE", "7"}});
    Calc("KWO_YKYJ_GRGQJLSRJSB", "P4", "0109", tax);
    income("KWO_YKYJ_GRGQJLSRMXB", "P4", "0109", "2024-06-16", "E2", {{"SRE", "20000"}, {"LJSRE", "0"}});
    income("KWO_YKYJ_GRGQJLSRMXB", "P4", "0109", "2024-06-01", "E1", {{"SRE", "30000"}, {"LJSRE", "0"}});

    TTestGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetErrorInfo()->GetErrorMsg();
    pugi::xml_document doc = Document(kwo::kYKYJDocument);
    pugi::xml_node body = Body(doc);
    const std::vector<std::string> elements = {"nsrxm",     "sdxmdm",  "bqsre",    "ljsre",  "bqfy",
                                               "ljfy",      "yjbjcfy", "ljjbjcfy", "znjyzc", "bqjmse",
                                               "bqyiyujse", "ybtse",   "bz"};
    const std::vector<std::vector<std::string>> expected = {
        {"张P1", "0101", "10000", "60000", "", "0", "5000", "30000", "1000", "10", "300", "90", "上"},
        {"张P3", "0103", "36000", "36000", "", "0", "0", "0", "0", "0", "12", "90", ""},
        {"张P4", "0109", "50000", "50000", "", "0", "0", "0", "0", "0", "0", "90", ""},
        {"张P2", "0402", "3000", "9000", "600", "1800", "0", "0", "0", "0", "50", "90", "第一笔"},
    };
    std::vector<pugi::xml_node> rows;
    std::vector<std::vector<std::string>> written;
    for (pugi::xml_node row : body.child("zhsdykyjbgbLjMxLb").children()) {
        rows.push_back(row);
        written.emplace_back();
        for (const std::string& element : elements)
            written.back().emplace_back(row.child_value(element.c_str()));
    }
    EXPECT_EQ(written, expected);
    pugi::xml_node totals = body.child("zhsdykyjbgbLjMxHj");
    for (const auto& [total, element] : kTotalOfRows) {
        Amount sum;
        for (pugi::xml_node row : rows)
            sum += A(row.child_value(element.c_str()));
        EXPECT_EQ(totals.child_value(total.c_str()), sum.Format(2)) << total;
    }
    EXPECT_STREQ(totals.child_value("hjLjsre"), "155000.00");
    EXPECT_STREQ(totals.child_value("hjBqfy"), "600.00");
    EXPECT_STREQ(totals.child_value("hjLjfy"), "1800.00");
    EXPECT_STREQ(totals.child_value("hjZnjyzc"), "1000.00");

    std::vector<std::pair<std::string, std::string>> summary;
    for (pugi::xml_node row : body.child("zhsdykyjbgbLjHzMxLb").children())
        summary.emplace_back(row.child_value("nsrxm"), row.child_value("ljsre"));
    EXPECT_EQ(summary, (std::vector<std::pair<std::string, std::string>>{
                           {"张P1", "60000"}, {"张P3", "36000"}, {"张P4", "50000"}, {"张P2", "9000"}}));
}

TEST_F(DocumentsTest, AnEmptyMonthWritesEmptyListsAndZeroTotals) {
    // Files an earlier declaration left behind are not taken for this month's.
    for (const char* name : {kwo::kReliefDocument, kwo::kPensionDocument})
        std::ofstream(temp_ + name) << "stale";
    TTestGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetErrorInfo()->GetErrorMsg();
    std::string raw;
    pugi::xml_document doc = Document(kwo::kYKYJDocument, &raw);
    EXPECT_NE(raw.find("<zhsdykyjbgbLjMxLb></zhsdykyjbgbLjMxLb><zhsdykyjbgbLjHzMxLb></zhsdykyjbgbLjHzMxLb>"),
              std::string::npos);
    pugi::xml_node totals = Body(doc).child("zhsdykyjbgbLjMxHj");
    EXPECT_EQ(ChildNames(totals), kTotalElements);
    for (pugi::xml_node total : totals.children())
        EXPECT_STREQ(total.child_value(), "0.00") << total.name();
    EXPECT_EQ(g.GetFileList(), std::vector<std::string>{temp_ + kwo::kYKYJDocument});
    for (const char* name : {kwo::kReliefDocument, kwo::kHealthDocument, kwo::kPensionDocument})
        EXPECT_FALSE(fs::exists(temp_ + name)) << name;
}

// A row that refuses the declaration: the error, and no document under its name.
class RefusedMonth : public DocumentsTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(RefusedMonth, FailsWithTheReasonAndListsNothing) {
    static const char* const kMissingPayee = "组织申报文件失败，明细数据中查询不到对应的人员信息。";
    const std::vector<std::function<void()>> fills = {
        [&] {  // a wage row with rate 0
            AddPayee("P1", "张一");
            Calc("KWO_YKYJ_GZXJFCB", "P1", "0101", {{"SRE", "100"}, {"SL", "0"}});
        },
        [&] {  // a wage row of the cumulative summary list only, with rate 0
            AddPayee("P1", "张一");
            Insert("KWO_YKYJ_GZXJJSB", {{"NSRID", "P1"}, {"SRE", "100"}, {"SL", "0"}});
        },
        [&] {  // a summary-declaration row with rate 0
            Insert("KWO_YKYJ_HZSJMXB", {{"SDXM", "0499"}, {"SL", "0"}, {"QSRQ", "2024-06-01"}});
        },
        [&] {  // a row of a payee the payee list lacks
            Calc("KWO_YKYJ_FGZXJLJJSB", "PX", "0402", {{"SL", "3"}});
        },
    };
    const char* const messages[] = {kRateMessage, kRateMessage, kRateMessage, kMissingPayee};
    fills[GetParam()]();
    TTestGenerator g;
    EXPECT_FALSE(Generate(g));
    EXPECT_EQ(g.GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(g.GetErrorInfo()->GetErrorMsg(), messages[GetParam()]);
    EXPECT_TRUE(g.GetFileList().empty());
    EXPECT_FALSE(fs::exists(temp_ + kwo::kYKYJDocument));
    EXPECT_FALSE(fs::exists(temp_ + "technic_file_YKYJ.xml"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedMonth, ::testing::Range<size_t>(0, 4));

// Large months are read in pages; across the page boundaries no row is lost or doubled, also when a
// payee has several income rows of the item.
class PagedMonth : public DocumentsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PagedMonth, EveryRowOnceInKeyOrder) {
    const int payees = GetParam();
    ASSERT_TRUE(db_->BeginTrans());
    std::vector<std::string> ids;
    for (int i = 0; i < payees; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "N%05d", i);
        ids.push_back(id);
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(id);
        p->SetXM(std::string("员工") + id);
        p->SetZZLX("201");
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
        Calc("KWO_YKYJ_GZXJFCB", id, "0101", {{"SRE", "1000"}, {"SL", "3"}, {"YBTSE", "1.25"}});
        Income("KWO_YKYJ_GZXJB", id, "0101", {{"SRE", "100"}});
        Insert("KWO_YKYJ_GZXJJSB", {{"NSRID", id}, {"SL", "3"}});
    }
    // The payees on either side of the first page boundary have a second income row of the item
    // (another period).
    std::vector<std::string> twice = {ids[std::min(payees, 1000) - 1]};
    if (payees > 1000)
        twice.push_back(ids[1000]);
    for (const std::string& id : twice)
        Insert("KWO_YKYJ_GZXJB", {{"NSRID", id},
                                  {"SDXM", "0101"},
                                  {"WYID", "second" + id},
                                  {"QSRQ", "2024-06-15"},
                                  {"ZZRQ", "2024-06-30"},
                                  {"SRE", "50"}});
    ASSERT_TRUE(db_->CommitTrans());

    TTestGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetErrorInfo()->GetErrorMsg();
    pugi::xml_document doc = Document(kwo::kYKYJDocument);
    std::vector<std::string> written;
    Amount bqsre;
    int xh = 0;
    for (pugi::xml_node row : Body(doc).child("zhsdykyjbgbLjMxLb").children()) {
        ASSERT_EQ(row.child_value("xh"), std::to_string(++xh));
        written.push_back(std::string(row.child_value("nsrxm")).substr(6));
        const bool two = std::find(twice.begin(), twice.end(), written.back()) != twice.end();
        EXPECT_STREQ(row.child_value("bqsre"), two ? "150" : "100") << written.back();
        bqsre += A(row.child_value("bqsre"));
    }
    EXPECT_EQ(written, ids);
    EXPECT_EQ(bqsre, A("100") * payees + A("50") * static_cast<int>(twice.size()));
    EXPECT_EQ(Body(doc).child("zhsdykyjbgbLjMxHj").child_value("hjBqsre"), bqsre.Format(2));
    EXPECT_EQ(Body(doc).child("zhsdykyjbgbLjMxHj").child_value("hjYbtse"), (A("1.25") * payees).Format(2));

    std::vector<std::string> summarised;
    for (pugi::xml_node row : Body(doc).child("zhsdykyjbgbLjHzMxLb").children())
        summarised.push_back(std::string(row.child_value("nsrxm")).substr(6));
    EXPECT_EQ(summarised, ids);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PagedMonth, ::testing::Values(999, 1000, 2001));

}  // namespace
}  // namespace ykyj_documents_test
