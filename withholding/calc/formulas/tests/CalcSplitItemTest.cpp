// The shares of a wage calculation over its income items.

#include <gtest/gtest.h>

#include <vector>

#include "withholding/calc/formulas/CalcSplitItem.h"
#include "withholding/calc/formulas/tests/FormulasFixture.h"

namespace formulas_test {
namespace {

struct Row {
    const char* sdxm;
    const char* sre;
};
struct Share {
    const char* sdxm;
    const char* ynsse;
    const char* ynse;
    const char* yingkjse;
    const char* ybtse;
    bool main;  // carries JCFY and SSKCS
};

struct SplitCase {
    const char* what;
    std::vector<Row> rows;
    const char* total;
    std::vector<Share> shares;
};

class SplitTest : public FormulasTest {};

TEST_F(SplitTest, SharesAddUpToTheRecordAndTheSmallestCodeCarriesTheDeductions) {
    // The wage record: taxable 3333.37, tax 100.01, withheld 50.00, relief 0.
    Ref<kwo::IYKYJCalcItem> record = kwo::NewCalcItemOfKind("0100");
    record->SetJCFY(A("5000"));
    record->SetSL(A("3"));
    record->SetSSKCS(A("2520"));
    record->SetYNSSDE(A("3333.37"));
    record->SetYNSE(A("100.01"));
    record->SetYINGKJSE(A("100.01"));
    record->SetYBTSE(A("50.01"));

    const SplitCase cases[] = {
        {"one item", {{"0101", "10000"}}, "10000", {{"0101", "3333.37", "100.01", "100.01", "50.01", true}}},
        {"60/40",
         {{"0101", "6000"}, {"0104", "4000"}},
         "10000",
         {{"0101", "2000.02", "60.01", "60.01", "30.01", true},
          {"0104", "1333.35", "40", "40", "20", false}}},
        {"40/60 in the other order",
         {{"0104", "4000"}, {"0101", "6000"}},
         "10000",
         {{"0104", "1333.35", "40", "40", "20", false},
          {"0101", "2000.02", "60.01", "60.01", "30.01", true}}},
        {"no income at all",
         {{"0104", "0"}, {"0101", "0"}, {"0102", "0"}},
         "0",
         {{"0104", "0", "0", "0", "0", false},
          {"0101", "0", "0", "0", "0", true},
          {"0102", "3333.37", "100.01", "100.01", "50.01", false}}},
        {"thirds",
         {{"0102", "1"}, {"0101", "1"}, {"0103", "1"}},
         "3",
         {{"0102", "1111.12", "33.34", "33.34", "16.67", false},
          {"0101", "1111.12", "33.34", "33.34", "16.67", true},
          {"0103", "1111.13", "33.33", "33.33", "16.67", false}}},
    };
    for (const SplitCase& c : cases) {
        Ref<kwo::IYKYJSplitItems> items(new kwo::TYKYJSplitItems);
        for (const Row& r : c.rows) {
            Ref<kwo::IYKYJSplitItem> item(new kwo::TYKYJSplitItem);
            item->SetSDXM(r.sdxm);
            item->SetSRE(A(r.sre));
            items->Add(item.get());
        }
        kwo::SpreadSplitResults(record.get(), items.get(), A(c.total));
        ASSERT_EQ(items->GetCount(), static_cast<int>(c.shares.size()));
        for (int i = 0; i < items->GetCount(); ++i) {
            Ref<kwo::IYKYJSplitItem> item = items->GetSplitItem(i);
            const Share& s = c.shares[static_cast<size_t>(i)];
            EXPECT_EQ(item->GetSDXM(), s.sdxm) << c.what;
            EXPECT_EQ(item->GetYNSSDE(), A(s.ynsse)) << c.what << " " << s.sdxm;
            EXPECT_EQ(item->GetYNSE(), A(s.ynse)) << c.what << " " << s.sdxm;
            EXPECT_EQ(item->GetYINGKJSE(), A(s.yingkjse)) << c.what << " " << s.sdxm;
            EXPECT_EQ(item->GetYBTSE(), A(s.ybtse)) << c.what << " " << s.sdxm;
            EXPECT_EQ(item->GetSL(), A("3")) << c.what << " " << s.sdxm;
            EXPECT_EQ(item->GetJCFY(), s.main ? A("5000") : Amount()) << c.what << " " << s.sdxm;
            EXPECT_EQ(item->GetSSKCS(), s.main ? A("2520") : Amount()) << c.what << " " << s.sdxm;
        }
    }
}

TEST_F(SplitTest, FindByCodeAndTheTableColumns) {
    Ref<kwo::IYKYJSplitItems> items(new kwo::TYKYJSplitItems);
    for (const char* code : {"0104", "0101", "0101"}) {
        Ref<kwo::IYKYJSplitItem> item(new kwo::TYKYJSplitItem);
        item->SetSDXM(code);
        items->Add(item.get());
    }
    items->GetSplitItem(1)->SetStatus(1);
    ASSERT_TRUE(items->FindBySDXM("0101"));
    EXPECT_EQ(items->FindBySDXM("0101").get(), items->GetSplitItem(1).get());
    EXPECT_FALSE(items->FindBySDXM("0102"));
    Ref<kwo::IYKYJCalcItem> other = kwo::NewCalcItemOfKind("0100");
    items->Add(other.get());
    EXPECT_FALSE(items->GetSplitItem(3));
    EXPECT_FALSE(items->GetSplitItem(4));

    Ref<kwo::IYKYJSplitItem> item = items->GetSplitItem(0);
    const std::vector<std::string> expected = {
        "KJYWRID",  "SDYF",     "NSRID",  "SDXM",   "SRE",    "MSSR",   "JCFY",     "ZXKC",  "ZNJYZC",
        "ZFDKLXZC", "ZFZJZC",   "SYLRZC", "ZXFJKC", "QTKC",   "YNSSDE", "SL",       "SSKCS", "YNSE",
        "JMSE",     "YINGKJSE", "YKJSE",  "YBTSE",  "Status", "JXJYZC", "ZYKCDJZE",
    };
    std::vector<std::string> names;
    for (int i = 0; i < item->GetPropCount(); ++i)
        names.push_back(item->GetPropName(i));
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(item->SetPropTextByName("ZNJYZC", "2000"));
    EXPECT_EQ(item->GetPropTextByName("ZNJYZC"), "2000.00");
    item->SetNSRID(Id("P1"));
    EXPECT_EQ(item->GetXM(), "张三");
}

}  // namespace
}  // namespace formulas_test
