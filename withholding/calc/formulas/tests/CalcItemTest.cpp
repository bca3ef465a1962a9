// Each income kind's formula on the worked figures, with the real formula dictionary and payees.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "withholding/calc/formulas/tests/FormulasFixture.h"

namespace formulas_test {
namespace {

using Figures = std::vector<std::pair<const char*, const char*>>;

struct KindCase {
    const char* what;
    const char* sdxm;  // the kind
    const char* sdzm;
    const char* month;
    const char* payee;  // of kPayees, or empty
    Figures inputs;
    int result;
    Figures outputs;
    const char* error;  // LastError's message on -1 (a part of it)
};

class CalcItemTest : public FormulasTest {
  protected:
    Ref<kwo::IYKYJCalcItem> Make(const KindCase& c) {
        Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind(c.sdxm);
        EXPECT_TRUE(item) << c.what;
        if (!item)
            return item;
        item->SetSDYF(c.month);
        item->SetSDZM(c.sdzm);
        if (*c.payee)
            item->SetNSRID(Id(c.payee));
        for (const auto& [name, text] : c.inputs)
            EXPECT_TRUE(item->SetPropTextByName(name, text)) << c.what << " " << name;
        return item;
    }
    void Run(const std::vector<KindCase>& cases) {
        for (const KindCase& c : cases) {
            Ref<kwo::IYKYJCalcItem> item = Make(c);
            if (!item)
                continue;
            EXPECT_EQ(item->CalcTax(), c.result) << c.what << ": " << item->GetLastError()->GetErrorMsg();
            for (const auto& [name, text] : c.outputs)
                EXPECT_EQ(Value(item.get(), name), A(text)) << c.what << " " << name;
            if (c.result != 0) {
                EXPECT_EQ(item->GetLastError()->GetErrorCode(), 1) << c.what;
                EXPECT_NE(item->GetLastError()->GetErrorMsg().find(c.error), std::string::npos)
                    << c.what << ": " << item->GetLastError()->GetErrorMsg();
            }
        }
    }
};

TEST_F(CalcItemTest, WagesCumulativeOverTheMonthsEmployed) {
    Run({
        {"basic deduction of January",
         "0100",
         "",
         "202401",
         "P1",
         {{"SRE", "10000"}, {"JCFY", "1"}, {"ZXKC", "1000"}, {"ZXFJKC", "1000"}},
         0,
         {{"JCFY", "5000"},
          {"KCXMHJ", "2000"},
          {"YNSSDE", "3000"},
          {"SL", "3"},
          {"SSKCS", "0"},
          {"YNSE", "90"},
          {"YINGKJSE", "90"},
          {"YBTSE", "90"}},
         ""},
        {"withheld above the tax",
         "0100",
         "",
         "202401",
         "P1",
         {{"SRE", "10000"}, {"ZXKC", "1000"}, {"ZXFJKC", "1000"}, {"YKJSE", "120"}},
         0,
         {{"YINGKJSE", "90"}, {"YBTSE", "0"}},
         ""},
        {"deductions above the income",
         "0100",
         "",
         "202401",
         "P1",
         {{"SRE", "6000"}, {"ZXKC", "1000"}, {"QTKC", "500"}},
         0,
         {{"YNSSDE", "0"}, {"SL", "3"}, {"SSKCS", "0"}, {"YNSE", "0"}, {"YBTSE", "0"}},
         ""},
        {"relief above the tax",
         "0100",
         "",
         "202401",
         "P1",
         {{"SRE", "10000"}, {"ZXKC", "1000"}, {"ZXFJKC", "1000"}, {"JMSE", "100"}},
         0,
         {{"YNSE", "90"}, {"YINGKJSE", "0"}, {"YBTSE", "0"}},
         ""},
        {"six months, second band",
         "0100",
         "",
         "202406",
         "P1",
         {{"SRE", "80000"}, {"ZXKC", "6000"}},
         0,
         {{"JCFY", "30000"}, {"YNSSDE", "44000"}, {"SL", "10"}, {"SSKCS", "2520"}, {"YNSE", "1880"}},
         ""},
        {"entry in March",
         "0100",
         "",
         "202406",
         "P3",
         {{"SRE", "30000"}},
         0,
         {{"JCFY", "20000"}, {"YNSSDE", "10000"}, {"YNSE", "300"}},
         ""},
        {"month before cumulative withholding",
         "0100",
         "",
         "201812",
         "P1",
         {{"SRE", "10000"}},
         -1,
         {},
         "参数【201812】不能小于政策生效日期【201901】。"},
    });
}

TEST_F(CalcItemTest, LabourPerPaymentByItsFormulaAndCommissionsCumulatively) {
    Run({
        {"general labour, first band",
         "0400",
         "0401",
         "202406",
         "P1",
         {{"SRE", "25000"}, {"FY", "5000"}},
         0,
         {{"JCFY", "0"}, {"YNSSDE", "20000"}, {"SL", "20"}, {"SSKCS", "0"}, {"YNSE", "4000"}},
         ""},
        {"other labour, second band",
         "0400",
         "0499",
         "202406",
         "P1",
         {{"SRE", "25000.01"}, {"FY", "5000"}, {"JCFY", "77"}},
         0,
         {{"JCFY", "0"}, {"YNSSDE", "20000.01"}, {"SL", "30"}, {"SSKCS", "2000"}, {"YNSE", "4000"}},
         ""},
        {"insurance commissions: entry 2015 counts from 2019",
         "0400",
         "0402",
         "201905",
         "P2",
         {{"SRE", "40000"}},
         0,
         {{"JCFY", "25000"}, {"YNSSDE", "15000"}, {"SL", "3"}, {"YNSE", "450"}},
         ""},
        {"broker commissions skip the relief check",
         "0400",
         "0403",
         "201905",
         "P2",
         {{"SRE", "40000"}, {"JMSE", "999"}},
         0,
         {{"YNSE", "450"}, {"YINGKJSE", "0"}},
         ""},
        {"general labour keeps the relief check",
         "0400",
         "0401",
         "202406",
         "P1",
         {{"SRE", "1000"}, {"JMSE", "200.01"}},
         -1,
         {{"YNSE", "200"}},
         "姓名【张三】证照类型【居民身份证】证照号码【"},
        {"commissions before cumulative withholding",
         "0400",
         "0402",
         "201812",
         "P2",
         {{"SRE", "1"}},
         -1,
         {},
         "参数【201812】不能小于政策生效日期【201901】。"},
    });
}

TEST_F(CalcItemTest, AuthorsRemunerationAndRoyaltiesAtTwentyPercent) {
    Run({
        {"author's remuneration",
         "0500",
         "",
         "202406",
         "P1",
         {{"SRE", "10000"}, {"FY", "2000"}, {"JCFY", "300"}},
         0,
         {{"JCFY", "0"}, {"YNSSDE", "8000"}, {"SL", "20"}, {"SSKCS", "0"}, {"YNSE", "1600"}},
         ""},
        {"royalties",
         "0600",
         "",
         "202406",
         "P1",
         {{"SRE", "999999"}, {"FY", "199999.8"}},
         0,
         {{"SL", "20"}, {"SSKCS", "0"}, {"YNSE", "159999.84"}},
         ""},
    });
}

TEST_F(CalcItemTest, AnnualBonusAtTheRateOfOneTwelfth) {
    Run({
        {"bonus within the first band",
         "0103",
         "",
         "202406",
         "P1",
         {{"SRE", "36000"}},
         0,
         {{"YNSSDE", "36000"}, {"SL", "3"}, {"SSKCS", "0"}, {"YNSE", "1080"}},
         ""},
        {"bonus just above it",
         "0103",
         "",
         "202406",
         "P1",
         {{"SRE", "36012"}, {"YKJSE", "391.2"}},
         0,
         {{"YNSSDE", "36012"}, {"SL", "10"}, {"SSKCS", "210"}, {"YNSE", "3391.2"}, {"YBTSE", "3000"}},
         ""},
        {"wage shortfall deducted, KCXMHJ as given",
         "0103",
         "",
         "202406",
         "P1",
         {{"SRE", "40000"}, {"YGZXJSDYJCFYECE", "2000"}, {"KCXMHJ", "2000"}, {"ZXKC", "9999"}},
         0,
         {{"JCFY", "2000"}, {"KCXMHJ", "2000"}, {"YNSSDE", "36000"}, {"YNSE", "1080"}},
         ""},
        {"relief above the bonus tax",
         "0103",
         "",
         "202406",
         "P1",
         {{"SRE", "36000"}, {"JMSE", "2000"}},
         -1,
         {{"YINGKJSE", "-920"}, {"YBTSE", "0"}},
         "应纳税额不能小于减免税额。"},
    });
}

TEST_F(CalcItemTest, SpreadIncomeTaxedPerPeriod) {
    Run({
        {"annuity over four months",
         "0110",
         "",
         "202406",
         "P1",
         {{"YNSSDE", "12000"}, {"FTYFS", "4"}},
         0,
         {{"YNSSDE", "12000"}, {"SL", "3"}, {"SSKCS", "0"}, {"YNSE", "360"}, {"YBTSE", "360"}},
         ""},
        {"annuity without periods",
         "0110",
         "",
         "202406",
         "P1",
         {{"YNSSDE", "12000"}, {"FTYFS", "0"}},
         0,
         {{"YNSSDE", "12000"}, {"YNSE", "0"}},
         ""},
        {"early retirement over two years",
         "0111",
         "",
         "202406",
         "P1",
         {{"YNSSDE", "100000"},
          {"FTYFS", "2"},
          {"ZXKC", "1"},
          {"ZXFJKC", "2"},
          {"JCFY", "3"},
          {"QTKC", "100"}},
         0,
         {{"YNSSDE", "100000"},
          {"JCFY", "3"},
          {"KCXMHJ", "6"},
          {"SL", "10"},
          {"SSKCS", "2520"},
          {"YNSE", "4960"},
          {"YINGKJSE", "4960"}},
         ""},
        {"annuity, period a third",
         "0110",
         "",
         "202406",
         "P1",
         {{"YNSSDE", "10000"}, {"FTYFS", "3"}},
         0,
         {{"YNSSDE", "10000"}, {"SL", "10"}, {"SSKCS", "210"}, {"YNSE", "370"}},
         ""},  // (333.33333 - 210) × 3
        {"early retirement before the annual table",
         "0111",
         "",
         "201709",
         "P1",
         {{"YNSSDE", "100000"}, {"FTYFS", "2"}},
         -1,
         {{"YNSSDE", "100000"}, {"SL", "0"}, {"YNSE", "0"}},
         "计算提前退休一次性补助税款异常。所得月份低于【201901】时不适用年度税率表。"},
    });
}

TEST_F(CalcItemTest, CompensationAndEquityIncentivesByTheAnnualTable) {
    Run({
        {"equity incentive",
         "0109",
         "",
         "202406",
         "P1",
         {{"SRE", "50000"}, {"YKJSE", "1000"}},
         0,
         {{"YNSSDE", "50000"},
          {"SL", "10"},
          {"SSKCS", "2520"},
          {"YNSE", "2480"},
          {"YINGKJSE", "2480"},
          {"YBTSE", "1480"}},
         ""},
        {"equity over the year's earlier incentives",
         "0109",
         "",
         "202406",
         "P1",
         {{"SRE", "20000"}, {"LJSRE", "30000"}, {"MSSR", "1000"}, {"KCXMHJ", "2000"}, {"JCFY", "5000"}},
         0,
         {{"YNSSDE", "47000"}, {"YNSE", "2180"}},
         ""},
        {"equity exempt above the year's income",
         "0109",
         "",
         "202406",
         "P1",
         {{"SRE", "100"}, {"LJSRE", "100"}, {"MSSR", "200.01"}},
         -1,
         {},
         "【免税收入】不能大于收入。"},
        {"equity before the annual table",
         "0109",
         "",
         "201709",
         "P1",
         {{"SRE", "50000"}},
         -1,
         {{"SL", "0"}, {"YNSE", "0"}},
         "计算个人股权激励收入税款异常。所得月份低于【201901】时不适用年度税率表。"},
        // The annual table is the 2018 law's, from 2019-01 (2018-10 to 2018-12 had the monthly one).
        {"equity in the last months of 2018",
         "0109",
         "",
         "201812",
         "P1",
         {{"SRE", "50000"}},
         -1,
         {{"SL", "0"}, {"YNSE", "0"}},
         "计算个人股权激励收入税款异常。所得月份低于【201901】时不适用年度税率表。"},
        {"compensation",
         "0108",
         "",
         "202406",
         "P1",
         {{"SRE", "10000"}, {"ZXKC", "2000"}},
         0,
         {{"JCFY", "0"}, {"YNSSDE", "8000"}, {"SL", "3"}, {"YNSE", "240"}},
         ""},
        {"compensation before the annual table",
         "0108",
         "",
         "201709",
         "P1",
         {{"SRE", "10000"}},
         -1,
         {{"SL", "0"}, {"YNSE", "0"}},
         "计算全解除劳动合同一次性补偿金税款异常。所得月份低于【201901】时不适用年度税率表。"},
    });
}

TEST_F(CalcItemTest, ReliefAboveTheTaxNamesPayeeDocumentAndItem) {
    Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind("0108");
    item->SetSDYF("202401");
    item->SetNSRID(Id("P1"));
    item->SetSRE(A("10000"));
    item->SetZXKC(A("1000"));
    item->SetZXFJKC(A("1000"));
    item->SetJMSE(A("240.01"));
    ASSERT_EQ(item->CalcTax(), -1);
    EXPECT_EQ(item->GetYNSE(), A("240"));
    EXPECT_EQ(item->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(item->GetLastError()->GetErrorMsg(),
              "姓名【张三】证照类型【居民身份证】证照号码【" + item->GetZZHM() +
                  "】所得项目【解除劳动合同一次性补偿金】应纳税额不能小于减免税额。");
    item->SetJMSE(A("240"));
    EXPECT_EQ(item->CalcTax(), 0);
    EXPECT_EQ(item->GetYINGKJSE(), A("0"));
}

TEST_F(CalcItemTest, KindByIncomeItemCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"0100", "0100"}, {"0400", "0400"}, {"0402", "0400"}, {"0499", "0400"}, {"0500", "0500"},
        {"0600", "0600"}, {"0103", "0103"}, {"0110", "0110"}, {"0108", "0108"}, {"0111", "0111"},
        {"0109", "0109"}, {"0101", ""},     {"0501", ""},     {"", ""},         {"0", ""},
    };
    for (const auto& [code, kind] : cases) {
        Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind(code);
        EXPECT_EQ(item ? item->GetSDXM() : std::string(), kind) << code;
    }
}

// Without the dictionaries: a failed step gives its own text, an exception elsewhere the kind's trace
// name and the reason.
TEST(CalcItemWithoutDictionaries, FailsWithTheStepsTextOrTheKindsTraceName) {
    struct Case {
        const char* sdxm;
        const char* jmse;
        int code;
        const char* message;  // its beginning
    } cases[] = {
        {"0100", "0", 1,
         "计算累计减除费用时调用计税公式字典获取单月减除费用异常：创建编码字典访问接口失败！"},
        {"0108", "0", 1, "计算全解除劳动合同一次性补偿金税款异常。"},
        {"0109", "0", 1, "计算个人股权激励收入税款异常。"},
        {"0110", "0", 1, "计算年金领取税款异常。"},
        {"0111", "0", 1, "计算提前退休一次性补助税款异常。"},
        {"0103", "0", 1000001, "[TYKYJCalcItemQNJ.CalcTax]创建编码字典访问接口失败！"},
        {"0500", "9999", 1000001, "[TYKYJCalcItemBase.CalcTax]创建编码字典访问接口失败！"},
    };
    for (const Case& c : cases) {
        Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind(c.sdxm);
        item->SetSDYF("202406");
        item->SetSRE(A("1000"));
        item->SetYNSSDE(A("1000"));
        item->SetFTYFS(2);
        item->SetJMSE(A(c.jmse));
        EXPECT_EQ(item->CalcTax(), -1) << c.sdxm;
        EXPECT_EQ(item->GetLastError()->GetErrorCode(), c.code) << c.sdxm;
        EXPECT_EQ(item->GetLastError()->GetErrorMsg().rfind(c.message, 0), 0u)
            << c.sdxm << ": " << item->GetLastError()->GetErrorMsg();
    }
}

}  // namespace
}  // namespace formulas_test
