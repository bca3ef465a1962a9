// The rate tables, item formulas and deduction standards as shipped.

#include <gtest/gtest.h>

#include "framework/dictionaries/JSGSCodeDict.h"
#include "framework/dictionaries/SDXMCodeDict.h"
#include "framework/dictionaries/ZHCSCodeDict.h"
#include "framework/dictionaries/tests/DictFixture.h"

namespace kwo {
namespace {

Amount A(const char* text) {
    return *Amount::Parse(text);
}

class FormulaDict : public ::testing::Test {
  protected:
    void SetUp() override { Make(testing::TestSources{}); }
    void Make(const testing::TestSources& sources) {
        auto s = sources.Make();
        items_ = new TSDXMCodeDict(s);
        items_->Load();
        standards_ = new TZHCSCodeDict(s);
        standards_->Load();
        formulas_ =
            new TJSGSCodeDict(s, Ref<ISDXMCodeDict>(items_.get()), Ref<IZHCSCodeDict>(standards_.get()));
        formulas_->Load();
    }

    Ref<TSDXMCodeDict> items_;
    Ref<TZHCSCodeDict> standards_;
    Ref<TJSGSCodeDict> formulas_;
};

struct Band {
    const char* month;
    const char* amount;
    int rate;
    int quick;
};

// The law's monthly table of each month: the 2018 table from 2018-10 (财税〔2018〕98号), the 2011 table
// from 2011-09 until 2018-09, the nine bands before.
TEST_F(FormulaDict, MonthlyTableAtEveryBandEdgeOfEachPeriod) {
    const Band cases[] = {
        {"201901", "-5", 3, 0},
        {"201901", "0", 3, 0},
        {"201901", "1", 3, 0},
        {"201901", "3000", 3, 0},
        {"201901", "3000.01", 10, 210},
        {"201901", "12000", 10, 210},
        {"201901", "12000.01", 20, 1410},
        {"201901", "25000", 20, 1410},
        {"201901", "25000.01", 25, 2660},
        {"201901", "35000", 25, 2660},
        {"201901", "35000.01", 30, 4410},
        {"201901", "55000", 30, 4410},
        {"201901", "55000.01", 35, 7160},
        {"201901", "80000", 35, 7160},
        {"201901", "80000.01", 45, 15160},
        {"201810", "3000.01", 10, 210},
        {"201809", "3000.01", 10, 105},
        {"201710", "3000.01", 10, 105},
        {"201709", "0", 3, 0},
        {"201709", "1500", 3, 0},
        {"201709", "1500.01", 10, 105},
        {"201709", "4500", 10, 105},
        {"201709", "4500.01", 20, 555},
        {"201709", "9000", 20, 555},
        {"201709", "9000.01", 25, 1005},
        {"201709", "35000", 25, 1005},
        {"201709", "35000.01", 30, 2755},
        {"201709", "55000", 30, 2755},
        {"201709", "55000.01", 35, 5505},
        {"201709", "80000", 35, 5505},
        {"201709", "80000.01", 45, 13505},
        {"201109", "1500.01", 10, 105},
        {"201108", "500", 5, 0},
        {"201108", "500.01", 10, 25},
        {"201108", "2000", 10, 25},
        {"201108", "2000.01", 15, 125},
        {"201108", "5000", 15, 125},
        {"201108", "5000.01", 20, 375},
        {"201108", "20000", 20, 375},
        {"201108", "20000.01", 25, 1375},
        {"201108", "40000", 25, 1375},
        {"201108", "40000.01", 30, 3375},
        {"201108", "60000", 30, 3375},
        {"201108", "60000.01", 35, 6375},
        {"201108", "80000", 35, 6375},
        {"201108", "80000.01", 40, 10375},
        {"201108", "100000", 40, 10375},
        {"201108", "100000.01", 45, 15375},
        {"200001", "3000", 15, 125},
    };
    for (const Band& c : cases) {
        Amount rate, quick;
        formulas_->GetMonthSlSskcs(bkTaxableIncome, c.month, A(c.amount), rate, quick);
        EXPECT_EQ(rate, Amount::FromYuan(c.rate)) << c.month << " " << c.amount;
        EXPECT_EQ(quick, Amount::FromYuan(c.quick)) << c.month << " " << c.amount;
    }
}

TEST_F(FormulaDict, AnnualTableAtEveryBandEdge) {
    const Band cases[] = {
        {"201901", "0", 3, 0},
        {"201901", "36000", 3, 0},
        {"201901", "36000.01", 10, 2520},
        {"201901", "144000", 10, 2520},
        {"201901", "144000.01", 20, 16920},
        {"201901", "300000", 20, 16920},
        {"201901", "300000.01", 25, 31920},
        {"201901", "420000", 25, 31920},
        {"201901", "420000.01", 30, 52920},
        {"201901", "660000", 30, 52920},
        {"201901", "660000.01", 35, 85920},
        {"201901", "960000", 35, 85920},
        {"201901", "960000.01", 45, 181920},
        {"", "36000.01", 10, 2520},
    };
    for (const Band& c : cases) {
        Amount rate, quick;
        EXPECT_TRUE(formulas_->GetYearSlSskcs(bkTaxableIncome, c.month, A(c.amount), rate, quick));
        EXPECT_EQ(rate, Amount::FromYuan(c.rate)) << c.amount;
        EXPECT_EQ(quick, Amount::FromYuan(c.quick)) << c.amount;
    }
}

// The annual table is the 2018 law's, from 2019-01: a month before it is refused by that month.
TEST_F(FormulaDict, NoAnnualTableBefore2019AndNoBandOfAnUnknownKind) {
    for (const char* month : {"201709", "201710", "201812"}) {
        Amount rate = A("1"), quick = A("1");
        EXPECT_FALSE(formulas_->GetYearSlSskcs(bkTaxableIncome, month, A("5000"), rate, quick)) << month;
        EXPECT_EQ(formulas_->GetErrorInfo()->GetErrorMsg(), "所得月份低于【201901】时不适用年度税率表。");
        EXPECT_EQ(rate, Amount());
    }
    Amount rate, quick;
    EXPECT_TRUE(formulas_->GetYearSlSskcs(7, "201901", A("5000"), rate, quick));
    EXPECT_EQ(rate, Amount());
    EXPECT_EQ(quick, Amount());
    formulas_->GetMonthSlSskcs(bkTaxAmount, "201901", A("90.01"), rate, quick);
    EXPECT_EQ(rate, Amount::FromYuan(10));
}

TEST_F(FormulaDict, TaxOfAnItemByItsFormulaOrTheMonthlyTable) {
    struct Case {
        const char* item;
        const char* month;
        const char* amount;
        const char* flag;
        const char* rate;
        const char* quick;
        const char* tax;
    } cases[] = {
        // Not routed to the formulas from 201710: the monthly table, tax rounded before the deduction.
        {"0101", "201901", "3001", "1", "0.1", "210", "90.1"},
        {"0101", "201901", "3000.05", "1", "0.1", "210", "90.01"},
        {"0101", "201901", "3001", "19", "10", "210", "90.1"},
        {"0402", "201901", "3001", "1", "0.1", "210", "90.1"},
        // Wages before 201710: the formula over the earlier monthly table.
        {"0101", "201709", "1500.01", "1", "0.1", "105", "45"},
        // Labour by payment.
        {"0401", "201901", "20000", "1", "0.2", "0", "4000"},
        {"0401", "201901", "20000.01", "1", "0.3", "2000", "4000"},
        {"0401", "201901", "50000", "1", "0.3", "2000", "13000"},
        {"0401", "201901", "50000.01", "1", "0.4", "7000", "13000"},
        {"0499", "201601", "1200", "1", "0.2", "0", "240"},
        {"0401", "201901", "20000.01", "19", "30", "2000", "4000"},
        {"0501", "201901", "5600", "1", "0.2", "0", "1120"},
        {"0501", "201801", "8000", "1", "0.2", "0", "1120"},
        {"0601", "201901", "4000", "1", "0.2", "0", "800"},
        {"1001", "201901", "123.45", "1", "0.2", "0", "24.69"},
        {"0704", "201901", "1000", "1", "0", "0", "0"},
        {"0707", "200801", "1000", "1", "0.05", "0", "50"},
        {"9999", "201901", "7500", "1", "0.1", "0", "750"},
    };
    for (const Case& c : cases) {
        Amount tax, rate, quick;
        ASSERT_EQ(formulas_->GetSeSlSskcs(c.item, tax, A(c.amount), rate, quick, c.month, c.flag, ""), 0)
            << c.item << " " << formulas_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(rate, A(c.rate)) << c.item << " " << c.amount;
        EXPECT_EQ(quick, A(c.quick)) << c.item << " " << c.amount;
        EXPECT_EQ(tax, A(c.tax)) << c.item << " " << c.amount;
    }
}

TEST_F(FormulaDict, FailuresOfTheFormulaConfigurationSetCodeAndText) {
    struct Case {
        const char* item;
        const char* month;
        const char* amount;
        const char* params;
        int code;
        const char* text;
    } cases[] = {
        {"", "201901", "1", "", 2000009, "所得项目为空"},
        {"8888", "201701", "1", "", 2000010, "没找到对应公式"},
        {"0101", "201901", "1", "", 0, ""},
        {"0401", "201901", "1", "X", 2000017, "用户参数不合格式"},
        {"0401", "201901", "1", "1A=2", 2000017, "用户参数不合格式"},
        {"0401", "201901", "1", "A=x", 2000017, "用户参数不合格式"},
        {"0401", "201901", "99999999999999", "", 2000013, "输入值太大！"},
        {"0708", "201801", "1", "", 2000010, "没找到对应公式"},
    };
    for (const Case& c : cases) {
        Amount tax, rate, quick;
        int result = formulas_->GetSeSlSskcs(c.item, tax, A(c.amount), rate, quick, c.month, "1", c.params);
        if (c.code == 0) {
            EXPECT_EQ(result, 0) << c.item;
            continue;
        }
        EXPECT_EQ(result, -1) << c.item;
        EXPECT_EQ(formulas_->GetErrorInfo()->GetErrorCode(), c.code) << c.item;
        EXPECT_EQ(formulas_->GetErrorInfo()->GetErrorMsg(), c.text) << c.item;
    }
    Amount tax, rate, quick;
    EXPECT_EQ(formulas_->GetSeSlSskcs("0401", tax, A("1000"), rate, quick, "201901", "1", "A=1;B=2.5;"), 0);
}

TEST_F(FormulaDict, IncomePartOfTheFormulasOnWorkedFigures) {
    struct Case {
        const char* item;
        const char* month;
        const char* income;
        const char* fy;
        const char* taxable;
    } cases[] = {
        {"0401", "201901", "2000", "800", "1200"},
        {"0401", "201901", "4000", "800", "3200"},
        {"0401", "201901", "4000.01", "800.002", "3200.008"},
        {"0401", "201901", "500", "800", "0"},
        {"0499", "201901", "10000", "2000", "8000"},
        {"0501", "201901", "10000", "2000", "5600"},
        {"0501", "201901", "3000", "800", "1540"},
        {"0501", "201801", "10000", "2000", "8000"},
        {"0601", "201901", "5000", "1000", "4000"},
        {"0803", "201901", "3500", "800", "2700"},
        {"0402", "201901", "10000", "2000", "6000"},
        {"0402", "201801", "10000", "2000", "8000"},
    };
    for (const Case& c : cases) {
        std::map<std::string, Amount> values;
        ASSERT_TRUE(formulas_->CalcItemIncome(c.item, c.month, A(c.income), "", values)) << c.item;
        EXPECT_EQ(values["FY"], A(c.fy)) << c.item << " " << c.income;
        EXPECT_EQ(values["YNSSDE"], A(c.taxable)) << c.item << " " << c.income;
    }
    std::map<std::string, Amount> values;
    ASSERT_TRUE(formulas_->CalcItemIncome("0402", "201901", A("10000"), "", values));
    EXPECT_EQ(values["ZYCB"], A("2000"));
    ASSERT_TRUE(formulas_->CalcItemIncome("9999", "201901", A("10000"), "", values));
    EXPECT_EQ(values["YNSSDE"], A("7500"));
    ASSERT_TRUE(formulas_->CalcItemIncome("1001", "201901", A("10000"), "", values));
    EXPECT_EQ(values["YNSSDE"], A("10000"));  // no income lines: the income is the taxable amount
    EXPECT_FALSE(formulas_->CalcItemIncome("0101", "201901", A("1"), "", values));
    EXPECT_EQ(formulas_->GetErrorInfo()->GetErrorCode(), 2000010);
}

TEST_F(FormulaDict, TheTablesBandsAsTheLawGivesThem) {
    using Bands = std::vector<std::pair<Amount, Amount>>;
    auto bands = [](std::initializer_list<std::pair<int, int>> list) {
        Bands out;
        for (auto [rate, quick] : list)
            out.emplace_back(Amount::FromYuan(rate), Amount::FromYuan(quick));
        return out;
    };
    EXPECT_EQ(formulas_->GetTableRates("YEAR", "201901"),
              bands({{3, 0}, {10, 2520}, {20, 16920}, {25, 31920}, {30, 52920}, {35, 85920}, {45, 181920}}));
    EXPECT_EQ(formulas_->GetTableRates("MONTH", "201901"),
              bands({{3, 0}, {10, 210}, {20, 1410}, {25, 2660}, {30, 4410}, {35, 7160}, {45, 15160}}));
    EXPECT_EQ(formulas_->GetTableRates("MONTH", "201709"),
              bands({{3, 0}, {10, 105}, {20, 555}, {25, 1005}, {30, 2755}, {35, 5505}, {45, 13505}}));
    EXPECT_EQ(formulas_->GetTableRates("LWBC", "201901"), bands({{20, 0}, {30, 2000}, {40, 7000}}));
    EXPECT_TRUE(formulas_->GetTableRates("YEAR", "201812").empty());
    EXPECT_TRUE(formulas_->GetTableRates("NONE", "201901").empty());
}

TEST_F(FormulaDict, ItemRateAndRateChoices) {
    struct Case {
        const char* item;
        const char* month;
        const char* rate;
        const char* list;
    } cases[] = {
        {"", "201901", "0", ""},
        {"0101", "201901", "1", ""},
        {"0101", "201701", "0.03", "00\r\n03\r\n10\r\n20\r\n25\r\n30\r\n35\r\n45"},
        {"0401", "201901", "0.2", "00\r\n20\r\n30\r\n40"},
        {"0501", "201901", "0.2", "00\r\n20"},
        {"9999", "201901", "0.1", "00\r\n10"},
        {"0704", "201901", "0", "00"},
        {"0707", "200708", "0.2", "00\r\n20"},
        {"0707", "200709", "0.05", "00\r\n05"},
        {"0707", "200811", "0", "00"},
        {"8888", "201901", "1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formulas_->GetItemSL(c.item, c.month), A(c.rate)) << c.item << " " << c.month;
        EXPECT_EQ(formulas_->GetRate(c.item, c.month), A(c.rate)) << c.item << " " << c.month;
        EXPECT_EQ(formulas_->GetSLListText(c.item, c.month), c.list) << c.item << " " << c.month;
    }
    EXPECT_FALSE(formulas_->UsesYearTable("201709"));
    EXPECT_TRUE(formulas_->UsesYearTable("201710"));
    EXPECT_TRUE(formulas_->UsesYearTable(""));  // the current month, 201905
}

TEST_F(FormulaDict, CumulativeDeductionOfExpensesOverTheMonthsEmployed) {
    struct Case {
        const char* month;
        const char* params;
        bool ok;
        const char* amount;
        const char* text;
    } cases[] = {
        {"201905", "", true, "25000", ""},
        {"201901", "", true, "5000", ""},
        {"201905", "RZRQ=20190315;", true, "15000", ""},
        {"201905", "RZRQ=20180101;", true, "25000", ""},
        {"201905", "LZRQ=20190228;", true, "10000", ""},
        {"201905", "RZRQ=20190201;LZRQ=20190331;", true, "10000", ""},
        {"201905", "LZRQ=20181231;", true, "0", ""},
        {"201905", "RZRQ=20190601;", true, "0", ""},
        {"201812", "", false, "0", "参数【201812】不能小于政策生效日期【201901】。"},
        {"2019", "", false, "0", "参数【2019】不是有效的所得月份。"},
        {"201913", "", false, "0", "参数【201913】不是有效的所得月份。"},
        {"201905", "RZRQ=20191301;", false, "0", "计算累计减除费用时任职受雇日期起止参数异常。"},
        {"201905", "RZRQ=20190401;LZRQ=20190301;", false, "0",
         "计算累计减除费用时任职受雇日期起止参数异常。"},
    };
    for (const Case& c : cases) {
        Amount jcfy = A("1");
        EXPECT_EQ(formulas_->CalcWageAnnualAccumulateJCFY(c.month, jcfy, c.params), c.ok)
            << c.month << c.params;
        EXPECT_EQ(jcfy, A(c.amount)) << c.month << c.params;
        if (!c.ok) {
            EXPECT_EQ(formulas_->GetErrorInfo()->GetErrorMsg(), c.text);
        }
    }
}

TEST_F(FormulaDict, MonthlyDeductionsByTheLawsPeriods) {
    struct Case {
        const char* month;
        const char* domicile;
        const char* noDomicile;
    } cases[] = {
        {"200512", "800", "4000"},  {"200601", "1600", "4800"}, {"200802", "1600", "4800"},
        {"200803", "2000", "4800"}, {"201108", "2000", "4800"}, {"201109", "3500", "4800"},
        {"201709", "3500", "4800"}, {"201809", "3500", "4800"}, {"201810", "5000", "5000"},
        {"202401", "5000", "5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standards_->GetYZSFYKCSBySDYF(c.month), A(c.domicile)) << c.month;
        EXPECT_EQ(standards_->GetWZSFYKCSBySDYF(c.month), A(c.noDomicile)) << c.month;
    }
    EXPECT_EQ(standards_->GetYZSFYKCS(), A("5000"));
    EXPECT_EQ(standards_->GetWZSFYKCS(), A("5000"));
    EXPECT_EQ(standards_->GetSYJKBXKCSX(), A("200"));
    // The insurance caps hold from their policies' months.
    struct Insurance {
        const char* key;
        const char* month;
        const char* value;
    };
    for (const Insurance& c : {Insurance{"SYJKBXSX", "201706", "0"},
                               {"SYJKBXSX", "201707", "200"},
                               {"SYJKBXSX", "202406", "200"},
                               {"SYYLBXSX", "201804", "0"},
                               {"SYYLBXSX", "201805", "1000"},
                               {"SYYLBXSX", "202406", "1000"},
                               {"SYYLBXBL", "201804", "0"},
                               {"SYYLBXBL", "202406", "0.06"}})
        EXPECT_EQ(standards_->GetZHCSBySDYF(c.key, c.month), A(c.value)) << c.key << " " << c.month;
}

TEST_F(FormulaDict, SpecialDeductionStandardsOfTheirTaxMonth) {
    struct Case {
        const char* month;
        const char* children;  // per child
        const char* elderly;   // an only child; the largest share
        const char* share;
        const char* loan;
        const char* rent;  // first, second, third city class
        const char* rent2;
        const char* rent3;
    } cases[] = {
        {"201812", "0", "0", "0", "0", "0", "0", "0"},  // before the deductions began
        {"201906", "1000", "2000", "1000", "1000", "1500", "1100", "800"},
        {"202212", "1000", "2000", "1000", "1000", "1500", "1100", "800"},
        {"202301", "2000", "3000", "1500", "1000", "1500", "1100", "800"},
        {"202406", "2000", "3000", "1500", "1000", "1500", "1100", "800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(standards_->GetZXFJKCBZ("0201", c.month), A(c.children));
        EXPECT_EQ(standards_->GetZXFJKCBZ("0206", c.month), A(c.elderly));
        EXPECT_EQ(standards_->GetZXFJKCBZ("0206.FT", c.month), A(c.share));
        EXPECT_EQ(standards_->GetZXFJKCBZ("0204", c.month), A(c.loan));
        EXPECT_EQ(standards_->GetZXFJKCBZ("0205.1", c.month), A(c.rent));
        EXPECT_EQ(standards_->GetZXFJKCBZ("0205.2", c.month), A(c.rent2));
        EXPECT_EQ(standards_->GetZXFJKCBZ("0205.3", c.month), A(c.rent3));
    }
    EXPECT_EQ(standards_->GetZXFJKCBZ("0202", "202406"), A("400"));
    EXPECT_EQ(standards_->GetZXFJKCBZ("0207", "202406"), Amount());  // not a kind of the table
    EXPECT_EQ(standards_->GetZXFJKCBZ("0206", "2024"), Amount());
    EXPECT_EQ(standards_->GetZXFJKCBZ("0206", "202413"), Amount());
}

TEST_F(FormulaDict, AgentRulesGiveAverageWagesCeilingsAndCaps) {
    testing::TestSources sources;
    sources.month = "202003";
    EXPECT_EQ(standards_->GetNPJGZ(), Amount());
    EXPECT_EQ(standards_->GetZYKCGJJBySDYF("202003"), Amount());
    EXPECT_EQ(standards_->GetCJRJMSX(), Amount());
    const std::string year = DateTime::Today().Format("yyyy");
    EXPECT_EQ(standards_->GetDDZGPJGZ_YXQQ("202003"), year + "0101");
    EXPECT_EQ(standards_->GetDDZGPJGZ_YXQZ("202003"), year + "1231");

    sources.rules["pjgzxxGz"] =
        R"({"npjgzLb":[{"pjgz":"0","yxqq":"20200101","yxqz":"20201231"}],)"
        R"("ypjgzLb":[{"pjgz":"8000.50","yxqq":"20200101"},{"pjgz":"7000","yxqq":"20190101","yxqz":"20191231"}]})";
    sources.rules["cjrjmsxGz"] = R"({"cjrjmsxLb":[{"sxje":500,"yxqq":"20000101"}]})";
    sources.rules["jcfyxxGz"] = R"({"wzsfykcsLb":[{"fykcs":"4300","yxqq":"20170101","yxqz":"20170930"}]})";
    Make(sources);
    EXPECT_EQ(standards_->GetYPJGZ(), A("8000.5"));
    EXPECT_EQ(standards_->GetNPJGZ(), A("96006"));  // no annual figure above 0: twelve months
    EXPECT_EQ(standards_->GetDDZGPJGZ_YXQQ("202003"), "20200101");
    EXPECT_EQ(standards_->GetDDZGPJGZ_YXQZ("202003"), "20201231");
    EXPECT_EQ(standards_->GetDDZGPJGZ_YXQZ("201903"), "20191231");
    EXPECT_EQ(standards_->GetZYKCGJJBySDYF("202003"), A("2880.18"));  // 8000.50 × 3 × 12 %
    EXPECT_EQ(standards_->GetZYKCNJBySDYF("202003"), A("960.06"));    // 8000.50 × 3 × 4 %
    EXPECT_EQ(standards_->GetZYKCGJJBySDYF("201903"), A("2520"));
    EXPECT_EQ(standards_->GetCJRJMSX(), A("500"));
    EXPECT_EQ(standards_->GetWZSFYKCSBySDYF("201701"), A("4300"));
    EXPECT_EQ(standards_->GetWZSFYKCSBySDYF("201301"), A("4800"));  // the rule has none: the law's value
    // From 201710 the law's value whatever the rule: 4,800 until 2018-09, 5,000 from 2018-10.
    EXPECT_EQ(standards_->GetWZSFYKCSBySDYF("201801"), A("4800"));
    EXPECT_EQ(standards_->GetWZSFYKCSBySDYF("201810"), A("5000"));
}

TEST_F(FormulaDict, DeclarationDeadlineIsTheFifteenthOfTheNextMonth) {
    EXPECT_EQ(standards_->GetSBQX("SB0603"), "20190615");
    EXPECT_EQ(standards_->GetSBQX("SB0636"), "20190615");
    EXPECT_EQ(standards_->GetSBQX("SB9999"), "");
    testing::TestSources december;
    december.month = "201912";
    Make(december);
    EXPECT_EQ(standards_->GetSBQX("SB0611"), "20200115");
}

}  // namespace
}  // namespace kwo
