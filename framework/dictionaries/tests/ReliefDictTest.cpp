// Relief items with natures, treaty reliefs, summary declaration and treaty rates.

#include <gtest/gtest.h>

#include "framework/dictionaries/ReliefCodeDicts.h"
#include "framework/dictionaries/XDSLCodeDict.h"
#include "framework/dictionaries/tests/DictFixture.h"

namespace kwo {
namespace {

const char* const kRule = R"({"jmxxLb":[
  {"jmsxdm":"SXA1","jmsxmc":"Relief One","jmlx":"1","sdxmdm":"0100",
   "jmxzLb":[{"jmxzdm":"N1","jmxzmc":"性质一","yxbz":"Y"},{"jmxzdm":"N2","jmxzmc":"性质二","yxbz":""},
             {"jmxzdm":"N3","jmxzmc":"性质三","yxbz":"N"}]},
  {"jmsxdm":"SXA2","jmsxmc":"减免二","jmlx":"2","sdxmdm":"0100","jmxzLb":[{"jmxzdm":"N4","jmxzmc":"性质四"}]},
  {"jmsxdm":"SXA3","jmsxmc":"减免三","jmlx":"1","sdxmdm":"0400","jmxzLb":[{"jmxzdm":"N5","jmxzmc":"性质五","yxbz":"Y"}]},
  {"jmsxdm":"SXA4","jmsxmc":"减免四","jmlx":"1","sdxmdm":"0100","jmxzLb":[{"jmxzdm":"N6","jmxzmc":"性质六","yxbz":"N"}]}
]})";

Ref<TJMXXYHCodeDict> Reliefs(const testing::TestSources& sources) {
    Ref<TJMXXYHCodeDict> dict(new TJMXXYHCodeDict(sources.Make()));
    dict->Load();
    return dict;
}

TEST(ReliefDict, ItemsOfAModeAndIncomeClassWithValidNatures) {
    testing::TestSources sources;
    sources.rules["jmxxyhGz"] = kRule;
    Ref<TJMXXYHCodeDict> reliefs = Reliefs(sources);
    EXPECT_EQ(reliefs->GetItemCodes(0, "0101"), "SXA1");  // SXA4 has no valid nature
    EXPECT_EQ(reliefs->GetItemNames(0, "0101"), "Relief One");
    EXPECT_EQ(reliefs->GetItemCodes(1, "0108"), "SXA2");
    EXPECT_EQ(reliefs->GetItemCodes(0, "0401"), "SXA3");
    EXPECT_EQ(reliefs->GetItemCodes(0, ""), "SXA1\r\nSXA3");
    EXPECT_EQ(reliefs->GetItemCodes(0, "0901"), "");
    EXPECT_EQ(reliefs->GetNatureCodes(0, "0101", "SXA1"), "N1\r\nN2");  // an empty flag counts as valid
    EXPECT_EQ(reliefs->GetNatureNames(0, "0101", "SXA1"), "性质一\r\n性质二");
    EXPECT_EQ(reliefs->GetNatureCodes(1, "0101", "SXA1"), "");  // another mode
    EXPECT_EQ(reliefs->GetNatureName(0, "0101", "SXA1", "N2"), "性质二");
    EXPECT_EQ(reliefs->GetNatureName(0, "0101", "SXA1", "N3"), "");
    EXPECT_EQ(reliefs->GetNatureCode(0, "0101", "SXA1", "性质一"), "N1");
    EXPECT_EQ(reliefs->CheckNatureCode(0, "0101", "SXA1", "N1"), "N1");
    EXPECT_EQ(reliefs->CheckNatureCode(0, "0101", "SXA1", "N3"), "");
    EXPECT_EQ(reliefs->GetNameByCode("SXA4"), "减免四");
    EXPECT_EQ(reliefs->GetNameByCode("SXA9"), "");
    EXPECT_EQ(reliefs->GetCodeByName("relief ONE"), "SXA1");
    EXPECT_EQ(reliefs->GetCodeByName("减免四"), "");  // no valid nature
}

TEST(ReliefDict, ShippedReliefsWhenTheAgentHasNoRuleAndBadRulesFailLoudly) {
    Ref<TJMXXYHCodeDict> reliefs = Reliefs(testing::TestSources{});
    EXPECT_EQ(reliefs->GetNameByCode("SXA031900042"), "残疾、孤老、烈属减征个人所得税");
    EXPECT_EQ(reliefs->GetNatureCodes(0, "0101", "SXA031900042"), "0005012710");
    testing::TestSources broken;
    broken.rules["jmxxyhGz"] = "{\"jmxx\":";
    EXPECT_THROW(Reliefs(broken), DictLoadError);
}

TEST(ReliefDict, TreatyReliefsByIncomeType) {
    Ref<TJMXXCodeDict> treaty(new TJMXXCodeDict(testing::TestSources{}.Make()));
    treaty->Load();
    EXPECT_TRUE(treaty->HasReliefData());
    EXPECT_EQ(treaty->GetIncomeTypeCodes(), "11\r\n10\r\n12");
    EXPECT_EQ(treaty->GetIncomeTypeName("10"), "股息");
    EXPECT_EQ(treaty->GetIncomeTypeName("13"), "");
    EXPECT_EQ(treaty->GetItemCodes("10"), "SXA031900436");
    EXPECT_EQ(treaty->GetItemNames("11"), "税收协定减免利息所得个人所得税");
    EXPECT_EQ(treaty->GetItemCodes("12"), "SXA031900440");
    EXPECT_EQ(treaty->GetNatureCodes("12", "SXA031900440"), "0005135601");
    EXPECT_EQ(treaty->GetNatureNames("10", "SXA031900436"),
              "我国对外签订的避免双重征税协定及内地对香港和澳门签订的避免双重征税安排");
    EXPECT_EQ(treaty->GetNatureCodes("10", "SXA031900440"), "");
    const std::string name = treaty->GetTreatyName("344");
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(treaty->GetTreatyCode(name), "344");
    EXPECT_NE(treaty->GetTreatyNames().find(name), std::string::npos);
}

TEST(ReliefDict, SummaryDeclarationCodesOfTheAgent) {
    testing::TestSources sources;
    THZSBKTXXCodeDict none(sources.Make());
    none.Load();
    EXPECT_EQ(none.GetText(), "");
    EXPECT_FALSE(none.IsOpened("0402"));
    sources.rules["hzsbktxx"] = R"({"hzsbktxxLb":[{"sdxm":"0402"},{"sdxm":"0403"},{"sdxm":"0402"}]})";
    THZSBKTXXCodeDict opened(sources.Make());
    opened.Load();
    EXPECT_EQ(opened.GetText(), "0402\r\n0403");
    EXPECT_TRUE(opened.IsOpened("0403"));
    EXPECT_FALSE(opened.IsOpened(""));
}

TEST(ReliefDict, TreatyRatesByItemAndYear) {
    TXDSLCodeDict rates(testing::TestSources{}.Make());
    rates.Load();
    EXPECT_EQ(rates.GetXDSLList("0601", "201905"), "6\r\n7\r\n8\r\n10");
    EXPECT_EQ(rates.GetXDSLList("0701", "201905"), "5\r\n7\r\n8\r\n10\r\n15");
    EXPECT_EQ(rates.GetXDSLList("0701", "199905"), "");
    EXPECT_EQ(rates.IndexOfXDSL("10", "0601", "201905"), 3);
    EXPECT_EQ(rates.IndexOfXDSL("11", "0601", "201905"), -1);
    EXPECT_EQ(rates.IndexOfXDSL("10", "0601", "199901"), 0);
}

}  // namespace
}  // namespace kwo
