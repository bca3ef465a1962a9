// The service: loading at first use, loud failures, reloading in place, and the accessors of a module.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/CodeDictService.h"
#include "framework/dictionaries/tests/DictFixture.h"
#include "outside/ravelin/Ravelin.h"
#include "testing/ChangedStandards.h"

namespace kwo {
namespace {

using ServiceTest = testing::ScratchDicts;

TEST_F(ServiceTest, AMissingFileFailsLoudlyAndNeverGivesAnEmptyDictionary) {
    std::filesystem::remove(dir_ / "SDXM.txt");
    Ref<TCodeDictService> service(new TCodeDictService(*sources_.Make()));
    EXPECT_FALSE(service->GetSDXMCodeDict());
    const std::string text = service->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(text, "编码字典文件[" + (dir_ / "SDXM.txt").string() + "]不存在或无法读取。");
    EXPECT_EQ(service->GetErrorInfo()->GetErrorText(), text);  // shown as it is
    EXPECT_FALSE(service->GetJSGSCodeDict());                  // it needs the income items
    EXPECT_TRUE(service->GetZZLXCodeDict());
    EXPECT_FALSE(service->CheckDictionaries());
    EXPECT_NE(service->GetErrorInfo()->GetErrorMsg().find("SDXM.txt"), std::string::npos);
}

TEST_F(ServiceTest, BrokenDataNamesFileLineAndReason) {
    using Getter = std::function<bool(TCodeDictService&)>;
    const Getter types = [](TCodeDictService& s) { return bool(s.GetRZSGCYLXCodeDict()); };
    const Getter items = [](TCodeDictService& s) { return bool(s.GetSDXMCodeDict()); };
    const Getter formulas = [](TCodeDictService& s) { return bool(s.GetJSGSCodeDict()); };
    const Getter standards = [](TCodeDictService& s) { return bool(s.GetZHCSCodeDict()); };
    struct Case {
        const char* file;
        std::function<std::string(std::string)> change;
        Getter get;
        const char* message;
    };
    auto text = [](const char* t) { return [t](std::string) { return std::string(t); }; };
    const Case cases[] = {
        {"RZSGCYLX.txt", text("@columns\tcode\tname\n10\t雇员\n10\t重复\n"), types, "第3行：代码[10]重复"},
        {"RZSGCYLX.txt", text("@columns\tcode\tname\n10\t雇员\n"), types, "缺少代码[21]"},
        {"RZSGCYLX.txt", text("@columns\tcode\tname\n"), types, "没有数据"},
        {"SDXM.txt", [](std::string kept) { return kept.replace(kept.find("\tY\n"), 3, "\tX\n"); }, items,
         "formula列只能为Y或N"},
        {"JSGS.formula", text("table MONTH\n  100 3 0\nend\n"), formulas, "税率表[MONTH]的上下界不对"},
        {"JSGS.formula", text("table YEAR\n * 3 0\nend\n"), formulas, "缺少税率表[MONTH]"},
        {"JSGS.formula", text("table MONTH\n * 3 0\nend\ntable MONTH from 201801\n * 3 0\nend\n"), formulas,
         "有效期重叠"},
        {"JSGS.formula", text("table MONTH\n * 3 0\nend\nitem 0401\n bands NONE\nend\n"), formulas,
         "未知的税率表[NONE]"},
        {"JSGS.formula", text("table MONTH\n * 3 0\nend\nitem 0401\n tax SL = 1 +\nend\n"), formulas,
         "第5行：公式[ 1 +]"},
        {"JSGS.formula", text("table MONTH\n * 3 0\nend\nitem 0401\n tax SL = 1\nend\n"), formulas,
         "tax公式缺少SSKCS"},
        {"JSGS.formula", text("table MONTH from 201713\n * 3 0\nend\n"), formulas, "第1行：有效期应写作"},
        {"ZHCS.txt", text("@columns\tkey\tfrom\tto\tvalue\tsource\nYZSFYKCS\t\t\t5000\t法\n"), standards,
         "缺少参数[WZSFYKCS]"},
        {"ZHCS.txt", text("@columns\tkey\tfrom\tto\tvalue\tsource\nYZSFYKCS\t\t\tx\t法\n"), standards,
         "第2行：参数名、有效期"},
        {"ZHCS.txt", text("@columns\tkey\tfrom\tto\tvalue\nYZSFYKCS\t\t\t5000\n"), standards,
         "缺少列[source]"},
        {"ZHCS.txt", text("@columns\tkey\tfrom\tto\tvalue\tsource\nYZSFYKCS\t201901\t\t5000\n"), standards,
         "第2行：参数[YZSFYKCS]没有注明所依据的文件"},
        {"ZHCS.txt",
         [](std::string kept) {
             const size_t at = kept.find("SYYLBXSX\t");
             return kept.erase(at, kept.find('\n', at) + 1 - at);
         },
         standards, "缺少参数[SYYLBXSX]"},
        {"ZHCS.txt",
         [](std::string kept) { return kept.replace(kept.find("SYYLBXBL\t201805"), 15, "SYYLBXBL\t201901"); },
         standards, "缺少参数[SYYLBXBL]"},
        {"ZXFJKCBZ.txt", text("@columns\tfrom\tkind\tamount\tsource\n2019\t0201\t1000\t法\n"), standards,
         "第2行：扣除类型、起始月份(yyyyMM)或金额不正确"},
        {"ZXFJKCBZ.txt",
         text("@columns\tfrom\tkind\tamount\tsource\n201901\t0201\t1000\t法\n201901\t0201\t900\t法\n"),
         standards, "第3行：扣除类型[0201]在[201901]有两个标准"},
        {"ZXFJKCBZ.txt", text("@columns\tfrom\tkind\tamount\tsource\n201901\t0201\t1000\n"), standards,
         "第2行：扣除类型[0201]没有注明所依据的文件"},
    };
    for (const Case& c : cases) {
        const std::string kept = testing::ReadText(dir_ / c.file);
        Write(c.file, c.change(kept));
        Ref<TCodeDictService> service(new TCodeDictService(*sources_.Make()));
        EXPECT_FALSE(c.get(*service)) << c.file;
        EXPECT_NE(service->GetErrorInfo()->GetErrorMsg().find(c.message), std::string::npos)
            << service->GetErrorInfo()->GetErrorMsg();
        Write(c.file, kept);
    }
}

// A standard changed from a month on (as a later edition of the file would give it) holds from that
// month, and the months before keep the earlier one.
TEST_F(ServiceTest, TheInsuranceCapsAreTheFilesOfEachMonth) {
    std::string changed = testing::ReadText(dir_ / "ZHCS.txt");
    for (auto [key, value] : {std::pair{"SYYLBXSX", "1200"}, {"SYJKBXSX", "250"}}) {
        const std::string before = changed;
        changed = kwo_test::StandardFrom(changed, key, "202501", value);
        ASSERT_NE(changed, before) << key;
    }
    Write("ZHCS.txt", changed);
    Ref<TCodeDictService> service(new TCodeDictService(*sources_.Make()));
    Ref<IZHCSCodeDict> standards = service->GetZHCSCodeDict();
    ASSERT_TRUE(standards) << service->GetErrorInfo()->GetErrorMsg();
    struct Case {
        const char* key;
        const char* month;
        int yuan;
    };
    for (const Case& c : {Case{"SYYLBXSX", "202412", 1000},
                          {"SYYLBXSX", "202501", 1200},
                          {"SYJKBXSX", "202412", 200},
                          {"SYJKBXSX", "202501", 250}})
        EXPECT_EQ(standards->GetZHCSBySDYF(c.key, c.month), Amount::FromYuan(c.yuan)) << c.key << c.month;
    EXPECT_EQ(standards->GetZHCSBySDYF("SYYLBXBL", "202501"), *Amount::Parse("0.06"));
}

// The expenses of a payment, the commissions' business costs, the untaxed parts of author's
// remuneration and of a tax-deferred pension received are the standards of the income month wherever they are
// used: the formulas of the items and the expenses the rows take. A later edition changing them from 2025-01
// leaves 2024 at the law's 800 up to 4,000, else 20 %, 25 %, 30 % and 25 %.
TEST_F(ServiceTest, TheExpensesOfAPaymentAreTheStandardsOfEachMonth) {
    std::string changed = testing::ReadText(dir_ / "ZHCS.txt");
    for (auto [key, value] : {std::pair{"DEJCFY", "1000"},
                              {"DEJCFYSX", "5000"},
                              {"DLJCFYBL", "0.25"},
                              {"ZYCBBL", "0.3"},
                              {"GCSDMSBL", "0.4"},
                              {"SYYLLQMSBL", "0.3"}}) {
        const std::string before = changed;
        changed = kwo_test::StandardFrom(changed, key, "202501", value);
        ASSERT_NE(changed, before) << key;
    }
    Write("ZHCS.txt", changed);
    Ref<TCodeDictService> service(new TCodeDictService(*sources_.Make()));
    Ref<IZHCSCodeDict> standards = service->GetZHCSCodeDict();
    Ref<IJSGSCodeDict> formulas = service->GetJSGSCodeDict();
    ASSERT_TRUE(standards && formulas) << service->GetErrorInfo()->GetErrorMsg();

    // The standards of a month in cents and hundredths of a percent.
    struct Standards {
        int64_t fixed, upTo, rate, costs, untaxed, pensionExempt;
    };
    const Standards law{80000, 400000, 2000, 2500, 3000, 2500}, later{100000, 500000, 2500, 3000, 4000, 3000};
    auto cents = [](Amount a) { return a.Units() / 100; };
    auto yuan = [](int64_t c) { return Amount::FromUnits(c * 100); };
    // A share of an amount in cents, half up.
    auto share = [](int64_t c, int64_t rate) { return (c * rate + 5000) / 10000; };
    struct Case {
        const char* month;
        const char* income;
    };
    for (const Case& c : {Case{"202412", "3000"},
                          {"202412", "4000"},
                          {"202412", "4500"},
                          {"202412", "10000"},
                          {"202501", "3000"},
                          {"202501", "4500"},
                          {"202501", "5000"},
                          {"202501", "5001"},
                          {"202501", "10000"}}) {
        SCOPED_TRACE(std::string(c.month) + " " + c.income);
        const Standards& s = std::string(c.month) < "202501" ? law : later;
        const int64_t income = cents(*Amount::Parse(c.income));
        const int64_t fee = income > s.upTo ? share(income, s.rate) : s.fixed;
        EXPECT_EQ(standards->GetFYBySDYF(c.month, *Amount::Parse(c.income)).Round(2), yuan(fee));

        std::map<std::string, Amount> values;
        ASSERT_TRUE(formulas->CalcItemIncome("0401", c.month, *Amount::Parse(c.income), "", values));
        EXPECT_EQ(values["FY"].Round(2), yuan(fee));
        EXPECT_EQ(values["YNSSDE"].Round(2), yuan(std::max<int64_t>(0, income - fee)));
        ASSERT_TRUE(formulas->CalcItemIncome("0501", c.month, *Amount::Parse(c.income), "", values));
        EXPECT_EQ(values["YNSSDE"].Round(2),
                  yuan(std::max<int64_t>(0, share(income - fee, 10000 - s.untaxed))));
        ASSERT_TRUE(formulas->CalcItemIncome("0402", c.month, *Amount::Parse(c.income), "", values));
        const int64_t commissionFee = share(income, s.rate);
        EXPECT_EQ(values["FY"].Round(2), yuan(commissionFee));
        EXPECT_EQ(values["ZYCB"].Round(2), yuan(share(income - commissionFee, s.costs)));
        ASSERT_TRUE(formulas->CalcItemIncome("9999", c.month, *Amount::Parse(c.income), "", values));
        EXPECT_EQ(values["YNSSDE"].Round(2), yuan(income - share(income, s.pensionExempt)));
    }
}

TEST_F(ServiceTest, UpdateAllDictReloadsInPlaceAndKeepsDataWhenAReloadFails) {
    Ref<TCodeDictService> service(new TCodeDictService(*sources_.Make()));
    Ref<IRZSGCYLXCodeDict> types = service->GetRZSGCYLXCodeDict();
    ASSERT_TRUE(types);
    EXPECT_EQ(service->GetRZSGCYLXCodeDict(), types);  // kept
    Write("RZSGCYLX.txt", "@columns\tcode\tname\n10\t员工\n21\t保险营销员\n22\t证券经纪人\n29\t其他\n");
    service->UpdateAllDict(0);
    EXPECT_EQ(types->GetNameByCode("10"), "员工");
    Write("RZSGCYLX.txt", "@columns\tcode\tname\n10\t员工\n");
    service->UpdateAllDict(0);
    EXPECT_EQ(types->GetNameByCode("29"), "其他");
    EXPECT_NE(service->GetErrorInfo()->GetErrorMsg().find("缺少代码[21]"), std::string::npos);
}

TEST_F(ServiceTest, PZBNewRecordsOfTheDatabase) {
    std::string error;
    Ref<IDBMechanism> db = OpenDBMechanism((dir_ / "test.db").string(), "key", error);
    ASSERT_TRUE(db) << error;
    CodeDictSources sources = *sources_.Make();
    sources.database = [db] { return db; };
    Ref<TCodeDictService> service(new TCodeDictService(sources));
    EXPECT_FALSE(service->HasPZBNewRecords());  // no table
    ASSERT_TRUE(db->NewCommand()->ExecSQL("CREATE TABLE PZB_NEW (LxID TEXT, Kjywrid INTEGER, GZXX TEXT)"));
    EXPECT_FALSE(service->HasPZBNewRecords());
    ASSERT_TRUE(db->NewCommand()->ExecSQL("INSERT INTO PZB_NEW VALUES ('shcaGz', 1, '{}')"));
    EXPECT_TRUE(service->HasPZBNewRecords());
    EXPECT_FALSE(Ref<TCodeDictService>(new TCodeDictService(*sources_.Make()))->HasPZBNewRecords());
}

// The accessors of another module reach the service that the test module registers.
class AccessorTest : public testing::ScratchDicts {
  protected:
    void SetUp() override {
        ScratchDicts::SetUp();
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        setenv("KWO_TEST_DICT_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_TRUE(ServiceFactory()->LoadConfig(std::string(DICT_TEST_MODULES) + "/ServiceConfig.app", 0))
            << ServiceFactory()->GetLastErrorText();
    }
    void TearDown() override {
        UnServiceFactory();
        unsetenv("KWO_TEST_DICT_DIR");
        ScratchDicts::TearDown();
    }
};

TEST_F(AccessorTest, DictionariesThroughTheCachedService) {
    ICodeDictService* service = GetCodeDictService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(GetCodeDictService(), service);
    EXPECT_EQ(GetSDXMCodeDict()->GetNameByCode("0401"), "一般劳务报酬所得");
    EXPECT_EQ(GetZZLXCodeDict()->GetNameByCode("201"), "居民身份证");
    Amount rate, quick;
    GetJSGSCodeDict()->GetMonthSlSskcs(bkTaxableIncome, "", *Amount::Parse("3000.01"), rate, quick);
    EXPECT_EQ(rate, Amount::FromYuan(10));
    EXPECT_EQ(GetZHCSCodeDict()->GetYZSFYKCS(), Amount::FromYuan(5000));
}

TEST_F(AccessorTest, ADictionaryThatCannotLoadRaisesItsReason) {
    std::filesystem::remove(dir_ / "GJDQ.txt");
    try {
        GetGJDQCodeDict();
        FAIL();
    } catch (const ServiceUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("GJDQ.txt]不存在或无法读取。"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(GetSIFUCodeDict());
}

TEST(AccessorWithoutFactory, RaisesTheAccessorText) {
    try {
        GetCodeDictService();
        FAIL();
    } catch (const ServiceUnavailable& e) {
        EXPECT_EQ(std::string(e.what()).rfind("创建编码字典访问接口失败！", 0), 0u);
    }
}

}  // namespace
}  // namespace kwo
