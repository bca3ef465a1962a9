// The row all kinds share: its published properties, the payee it resolves, the error list, the
// marks, the common checks and the calculation frame.

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "framework/core/ItemAmounts.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "nonresident/items/TaxItem.h"
#include "nonresident/items/tests/FJMFixture.h"

namespace fjm_test {

using kwo::TFJMKind;

// Tests one tax row through its public interface. A row comes from the factory or from the
// fixture's Row, is changed by setters or by property name, then goes through CalcTax or Verify,
// and is judged by return code, values and error list. Entries flattens the JSON error list into
// "Type|PropName|RowId|ErrorMsg" strings, so a whole list is compared at once, order included. The
// common checks run from a table of CheckCase records, while the payee, the error list, the marks,
// the rate lists and the clearing have tests of their own.
std::vector<std::string> Entries(kwo::IKWO_FJM_TaxItem* row) {
    std::vector<std::string> out;
    // A row without errors holds an empty text, not "[]", and the JSON parser throws on empty
    // input, so this case has to return first.
    if (row->GetErrorMsg().empty())
        return out;
    // Both at() and get<std::string>() throw when a field is missing or is not a string, so a
    // malformed entry fails the test instead of comparing as blank.
    for (const auto& e : nlohmann::json::parse(row->GetErrorMsg()))
        out.push_back(e.at("Type").get<std::string>() + "|" + e.at("PropName").get<std::string>() + "|" +
                      e.at("RowId").get<std::string>() + "|" + e.at("ErrorMsg").get<std::string>());
    return out;
}

namespace {

// The order is part of the expectation, because the test below compares the published names by
// index. A kind's own properties follow after WYID.
const std::vector<std::string> kBaseProps = {
    "KJYWRID",  "Nsr",    "GH",       "XM",         "ZZLX",         "ZZHM",     "GJ",       "NSRID",
    "SDXM",     "QSRQ",   "ZZRQ",     "SDYF",       "KJYF",         "SRE",      "MSSD",     "SREHS",
    "SJJZE",    "JZLX",   "ZYKCDJZE", "ZYKCJZE_SX", "KCJJCXMHJ",    "YNSSDE",   "JCFY",     "QT",
    "SQKCXMHJ", "MSXMHJ", "SL",       "SSKCS",      "YNSE",         "JMSE",     "YINGKJSE", "YKJSE",
    "YBTSE",    "BZ",     "SJLY",     "Tag",        "ExcelContent", "ErrorMsg", "WYID"};

TEST_F(FJMTest, EveryKindPublishesTheRowPropertiesInOrderThenItsOwnAndStartsEmpty) {
    // Only kinds that add properties are listed. A kind absent from this map is expected to
    // publish exactly the shared ones.
    const std::map<TFJMKind, std::vector<std::string>> own = {
        {TFJMKind::WJRYSYJJ, {"YXKCSF"}},
        {TFJMKind::JCLDHTYCXBC, {"SJGZNXS", "XZQHDM"}},
        {TFJMKind::GPQQXQSR, {"LJXQSR", "GDYFS", "BCYNSSDE"}},
        {TFJMKind::LWBC, {"FY", "YXKCSF", "ZYCB"}},
        {TFJMKind::GCSD, {"FY"}},
        {TFJMKind::TXQSYFSD, {"FY", "XDSL"}},
        {TFJMKind::QNJ, {"DYGZ", "DYGZJCFY", "YGZXJSDYJCFYECE", "YXKCSF"}},
        {TFJMKind::LGH, {"XDSL", "NCXYS", "JJBL"}},
        {TFJMKind::PMSD, {"YXKCSF", "CCYZ", "SFTGCCYZPZ"}},
        {TFJMKind::GQZR, {"YXKCSF", "CCYZ", "TZDK", "QTHJ"}},
        {TFJMKind::CCZR, {"YXKCSF", "CCYZ"}},
    };
    // Gathers the WYID of a row of each kind. insert() reports false for a value already present,
    // which is how a repeated id shows up.
    std::set<std::string> ids;
    for (const kwo::FJMKindInfo& kind : kwo::FJMKinds()) {
        SCOPED_TRACE(kind.name);
        Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(kind.kind);
        std::vector<std::string> expected = kBaseProps;
        if (auto it = own.find(kind.kind); it != own.end())
            expected.insert(expected.end(), it->second.begin(), it->second.end());
        std::vector<std::string> names;
        for (int i = 0; i < row->GetPropCount(); ++i)
            names.push_back(row->GetPropName(i));
        // Vector equality covers count, names and order together, so a property added to a row
        // must also be added to the lists above, at the same place.
        EXPECT_EQ(names, expected);
        EXPECT_EQ(row->GetSDXM(), kind.sdxm);
        EXPECT_EQ(row->IsLDSD(), kind.ldsd);
        EXPECT_TRUE(kwo::Query<kwo::IKWO_FJM_TaxItem>(row.get()));
        void* own_intf = nullptr;
        // A successful query hands out a counted reference, given back by the Release below. The
        // null start value means a failed query releases nothing.
        EXPECT_TRUE(row->QueryInterface(kind.iid, &own_intf));
        if (own_intf)
            static_cast<kwo::IInterface*>(own_intf)->Release();
        EXPECT_EQ(row->GetErrorMsg(), "");
        EXPECT_EQ(row->GetSRE(), Amount());
        EXPECT_EQ(row->GetYNSE(), Amount());
        EXPECT_FALSE(row->GetWYID().empty());
        EXPECT_TRUE(ids.insert(row->GetWYID()).second);
    }
    // The kinds' starting values.
    EXPECT_EQ(kwo::NewFJMTaxItem(TFJMKind::WJRZCGZXJ)->GetJCFY(), A("5000"));
    EXPECT_EQ(kwo::NewFJMTaxItem(TFJMKind::CCZL)->GetJCFY(), A("800"));
    // -1 stands for "no treaty rate", and the case RoyaltyWithoutTreaty below shows a row with
    // that value passing its check.
    EXPECT_EQ(Get(kwo::NewFJMTaxItem(TFJMKind::TXQSYFSD).get(), "XDSL"), A("-1"));
    EXPECT_EQ(kwo::NewFJMTaxItem(TFJMKind::LGH)->GetSL(), A("20"));
    EXPECT_TRUE(kwo::Query<kwo::IKWO_FJM_TaxItemFLDSD>(kwo::NewFJMTaxItem(TFJMKind::PMSD)));
    EXPECT_TRUE(kwo::Query<kwo::IKWO_FJM_TaxItemCCZRBase>(kwo::NewFJMTaxItem(TFJMKind::GQZR)));
    // The counterpart of the two queries above: a labour row must not answer to this interface, so
    // a query that succeeded for every kind would be caught here.
    EXPECT_FALSE(kwo::Query<kwo::IKWO_FJM_TaxItemFLDSD>(kwo::NewFJMTaxItem(TFJMKind::LWBC)));
}

TEST_F(FJMTest, ThePayeeComesFromTheLoaderOnceAndIsAskedAgainOnlyAfterItIsDropped) {
    // Both loaders count here, so the expected totals run on: 1 after the first row, 2 after the
    // stranger's first look-up, 3 after its payee is dropped.
    int asked = 0;
    Ref<kwo::INsrItem> payee = Payee("P1");
    Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(TFJMKind::ORSD);
    row->SetNSRID("P1");
    row->SetXM("别名");
    row->SetNsrLoader([&](const std::string& id) {
        ++asked;
        return id == "P1" ? payee : Ref<kwo::INsrItem>();
    });
    // The name of the loaded payee wins over the alias stored in the row by SetXM.
    EXPECT_EQ(row->GetXM(), "张三P1");
    EXPECT_EQ(row->GetPropTextByName("ZZHM"), "EP1");
    EXPECT_EQ(asked, 1);

    Ref<kwo::IKWO_FJM_TaxItem> stranger = kwo::NewFJMTaxItem(TFJMKind::ORSD);
    stranger->SetNSRID("P9");
    stranger->SetXM("李四");
    // This loader finds nobody. The row then falls back on its own XM and remembers the empty
    // answer, so two reads of the name cost one call.
    stranger->SetNsrLoader([&](const std::string&) {
        ++asked;
        return Ref<kwo::INsrItem>();
    });
    EXPECT_EQ(stranger->GetXM(), "李四");
    EXPECT_EQ(stranger->GetXM(), "李四");
    EXPECT_EQ(asked, 2);
    // Setting a null payee drops the remembered answer, even an empty one, and the next read of
    // the name asks the loader again.
    stranger->SetNsr(nullptr);
    stranger->GetXM();
    EXPECT_EQ(asked, 3);

    // A copy takes the published values and the source's payee.
    Ref<kwo::IKWO_FJM_TaxItem> copy = kwo::NewFJMTaxItem(TFJMKind::ORSD);
    row->SetSRE(A("123.4567"));
    copy->AssignFrom(row.get());
    EXPECT_EQ(copy->GetSRE(), A("123.4567"));
    // Comparing pointers shows that the copy shares the payee object itself rather than holding
    // another with equal values.
    EXPECT_EQ(copy->GetNsr().get(), payee.get());
}

// A later error replaces only the message: the entry keeps the type and row id it was created
// with. SRE therefore stays "Error" of row 3 with the second text, and QT, opened by a hint for
// row 5, stays "Hint" of row 5 with the text of the later error. The hint on SRE is dropped
// because that property already has an entry.
TEST_F(FJMTest, TheErrorListKeepsOneEntryAPropertyTheLaterErrorAndNeverLetsAHintReplace) {
    Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(TFJMKind::ORSD);
    EXPECT_EQ(row->GetFirstErrorMsg(), "");
    row->AddErrorMsg("SRE", "第一", "3", false);
    row->AddErrorMsg("SRE", "第二", "4", false);
    row->AddErrorMsg("SRE", "提示", "5", true);
    row->AddErrorMsg("QT", "其他提示", "5", true);
    row->AddErrorMsg("QT", "其他错误", "6", false);
    EXPECT_EQ(Entries(row.get()), (std::vector<std::string>{"Error|SRE|3|第二", "Hint|QT|5|其他错误"}));
    EXPECT_EQ(row->GetFirstErrorMsg(), "第二");

    // Text that cannot be read as a list does not make the next AddErrorMsg fail. It is discarded
    // and a new list begins.
    row->SetErrorMsg("not a list");
    row->AddErrorMsg("BZ", "备注", "1", false);
    EXPECT_EQ(Entries(row.get()), (std::vector<std::string>{"Error|BZ|1|备注"}));
}

TEST_F(FJMTest, TagMarksAreNamedValues) {
    Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(TFJMKind::ORSD);
    row->SetTagValue("SAVETYPE", "INSERT");
    row->SetTagValue("COL_USERCHANGE", "SRE");
    // Marks are stored as NAME=VALUE, each closed by a semicolon, in the order they were set.
    EXPECT_EQ(row->GetTag(), "SAVETYPE=INSERT;COL_USERCHANGE=SRE;");
    EXPECT_EQ(row->GetTagValue("SAVETYPE"), "INSERT");
    EXPECT_EQ(row->TagHasValue("COL_USERCHANGE"), 1);
    row->DeleteTagValue("COL_USERCHANGE");
    EXPECT_EQ(row->TagHasValue("COL_USERCHANGE"), 0);
    row->ClearTag();
    EXPECT_EQ(row->GetTag(), "");
}

// One case of the common checks: the row to build, the properties to change and the errors Verify
// must report. The name becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores.
struct CheckCase {
    const char* name;
    TFJMKind kind;
    const char* sre;
    // Property name and value as text, applied in this order after Row has built the row, so they
    // override whatever Row filled in.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> entries;  // "PropName|ErrorMsg"; empty: the row passes
};

// Joins the shared fixture with the case parameter, so that the table can use Row and Set like the
// plain tests do.
class CommonChecks : public FJMTest, public ::testing::WithParamInterface<CheckCase> {};

// Verify is expected to return 0 for a clean row and -1 otherwise, and the errors must match in
// number and order, so a check that moves within Verify can change the result here.
TEST_P(CommonChecks, EveryFaultIsNamedOnItsProperty) {
    const CheckCase& c = GetParam();
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(c.kind, c.sre);
    for (const auto& [prop, value] : c.values)
        Set(row.get(), prop, value);
    EXPECT_EQ(row->Verify("7"), c.entries.empty() ? 0 : -1);
    std::vector<std::string> got;
    // Shortens an entry of type Error for row 7 to "PropName|ErrorMsg". In "Error|SRE|7|text" the
    // mark "|7|" is found at 9, so three characters from position 6 give "SRE", and the text
    // starts at 12. A hint or another row id leaves the entry whole, which then fails the
    // comparison.
    for (const std::string& e : Entries(row.get()))
        got.push_back(e.substr(0, e.find('|')) == "Error" && e.find("|7|") != std::string::npos
                          ? e.substr(6, e.find("|7|") - 6) + "|" + e.substr(e.find("|7|") + 3)
                          : e);
    EXPECT_EQ(got, c.entries);
}

// The limit counts four decimals: 9999999999999.9999 still passes, while 10000000000000, one
// ten-thousandth more, yields this message.
const std::string kTooLargeIncome = "项目[收入]数据超过了最大范围，请检查！";

// Limits are mostly tested on both sides, as with 300000 and 300000.01 of exempt compensation. One
// bad income can raise several errors: at -1, MSSD and QT are reported too, since both exceed it.
// With SRE -5 and MSSD -1 the exempt amount is above the income and also below zero, and the later
// message stays. For GPQQXQSR the exempt 150 passes against an income of 100 because LJXQSR brings
// another 100.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommonChecks,
    ::testing::Values(
        CheckCase{"LargestIncomePasses", TFJMKind::ORSD, "9999999999999.9999", {}, {}},
        CheckCase{
            "OneTenThousandthMoreFails", TFJMKind::ORSD, "10000000000000", {}, {"SRE|" + kTooLargeIncome}},
        CheckCase{"NormalWagesMayBeZero", TFJMKind::WJRZCGZXJ, "0", {}, {}},
        CheckCase{
            "NormalWagesNotBelowZero",
            TFJMKind::WJRZCGZXJ,
            "-1",
            {},
            {"SRE|收入不能小于零，请检查。", "MSSD|免税收入不能大于收入，请检查。", "QT|其他不能大于收入"}},
        CheckCase{"OtherItemsAboveZero",
                  TFJMKind::WJRYSYJJ,
                  "0",
                  {},
                  {"SRE|当月取得数月奖金额不能小于等于零，请检查。"}},
        CheckCase{"OtherDeductionsNeedARemark",
                  TFJMKind::ORSD,
                  "100",
                  {{"QT", "10"}},
                  {"BZ|根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。"}},
        CheckCase{"RemarkGiven", TFJMKind::ORSD, "100", {{"QT", "10"}, {"BZ", "公证费"}}, {}},
        CheckCase{"TheLaterFaultOfAPropertyStays",
                  TFJMKind::WJRYSYJJ,
                  "-5",
                  {{"MSSD", "-1"}},
                  {"SRE|当月取得数月奖金额不能小于等于零，请检查。", "MSSD|项目[免税收入]不能小于零！",
                   "QT|其他不能大于当月取得数月奖金额"}},
        CheckCase{"CumulativeItemsNameTheYear",
                  TFJMKind::GPQQXQSR,
                  "100",
                  {{"MSSD", "150"}, {"LJXQSR", "100"}, {"QT", "10000000000000"}, {"BZ", "x"}},
                  {"QT|项目[本年累计其他]数据超过了最大范围，请检查！"}},
        CheckCase{"PeriodEndBeforeStart",
                  TFJMKind::ORSD,
                  "100",
                  {{"QSRQ", "2024-06-30"}, {"ZZRQ", "2024-06-01"}},
                  {"QSRQ|所得起始日期不能大于所得终止日期。"}},
        CheckCase{"ReliefAboveTax",
                  TFJMKind::ORSD,
                  "100",
                  {{"YNSE", "20"}, {"JMSE", "21"}},
                  {"JMSE|减免税额不能大于应纳税额。"}},
        CheckCase{"AllowedDonationAboveTheDonation",
                  TFJMKind::ORSD,
                  "100",
                  {{"SJJZE", "10"}, {"ZYKCDJZE", "11"}},
                  {"ZYKCDJZE|准予扣除的捐赠额不能大于实际捐赠额"}},
        CheckCase{
            "EquityIncentiveDoesNotHoldTheDonation", TFJMKind::GPQQXQSR, "100", {{"ZYKCDJZE", "11"}}, {}},
        CheckCase{
            "CompensationUpToThreeAverageWages", TFJMKind::JCLDHTYCXBC, "400000", {{"MSSD", "300000"}}, {}},
        CheckCase{"CompensationOneCentMore",
                  TFJMKind::JCLDHTYCXBC,
                  "400000",
                  {{"MSSD", "300000.01"}},
                  {"MSSD|超出免税收入上限！"}},
        CheckCase{"InsuranceCommissionNeedsAnInsuranceAgent",
                  TFJMKind::LWBC,
                  "100",
                  {{"SDXM", "0402"}},
                  {"SDXM|任职受雇从业类型非【保险营销员】不可填写保险营销员佣金收入。"}},
        CheckCase{"BrokerCommissionNeedsABroker",
                  TFJMKind::LWBC,
                  "100",
                  {{"SDXM", "0403"}},
                  {"SDXM|任职受雇从业类型非【证券经纪人】不可填写证券经纪人佣金收入。"}},
        CheckCase{"OrdinaryLabourOfOtherEmployment", TFJMKind::LWBC, "100", {{"SDXM", "0499"}}, {}},
        CheckCase{"RoyaltyWithoutTreaty", TFJMKind::TXQSYFSD, "100", {{"XDSL", "-1"}}, {}},
        CheckCase{"RoyaltyAtAListedTreatyRate", TFJMKind::TXQSYFSD, "100", {{"XDSL", "7"}}, {}},
        CheckCase{"RoyaltyAtAnUnlistedRate",
                  TFJMKind::TXQSYFSD,
                  "100",
                  {{"XDSL", "7.5"}},
                  {"XDSL|【7.5】不是有效的协定税率。"}},
        CheckCase{"DividendAtAnUnlistedRate",
                  TFJMKind::LGH,
                  "100",
                  {{"XDSL", "6"}, {"JJBL", "150"}},
                  {"JJBL|减按计税比例不能大于100%。", "XDSL|【6】不是有效的协定税率。"}},
        CheckCase{"AuctionWithCertificateAt3Percent",
                  TFJMKind::PMSD,
                  "100",
                  {{"SFTGCCYZPZ", "1"}, {"SL", "3"}},
                  {"SL|提供财产原值凭证时[税率]只能为20%"}},
        CheckCase{"AuctionWithoutCertificateWithCost",
                  TFJMKind::PMSD,
                  "100",
                  {{"SL", "3"}, {"CCYZ", "1"}},
                  {"CCYZ|不提供财产原值凭证时不允许填写[财产原值]"}},
        CheckCase{"AuctionWithoutCertificateAtAnyOtherRate",
                  TFJMKind::PMSD,
                  "100",
                  {{"SL", "5"}},
                  {"SL|不提供财产原值凭证时[税率]只能为2%或者3%"}},
        CheckCase{"LeaseOnlyAt20Percent",
                  TFJMKind::CCZL,
                  "100",
                  {{"SL", "10"}},
                  {"SL|[其他财产租赁所得]税率只能为20%"}},
        CheckCase{"EquityTransferInvestmentNotBelowZero",
                  TFJMKind::GQZR,
                  "100",
                  {{"TZDK", "-1"}},
                  {"TZDK|[投资抵扣]不能小于零"}},
        CheckCase{"TheEarlyRetirementItemTakesTheStandardDeduction",
                  TFJMKind::ORSD,
                  "100",
                  {{"SDXM", "0111"}, {"JCFY", "4000"}},
                  {"JCFY|减除费用不符合规定(5000)！"}},
        CheckCase{"BeforeOctober2017EitherStandardDeduction",
                  TFJMKind::ORSD,
                  "100",
                  {{"SDXM", "0107"}, {"SDYF", "201709"}, {"JCFY", "4000"}},
                  {"JCFY|减除费用不符合规定(5000或者5000)！"}},
        CheckCase{
            "TheStandardDeductionPasses", TFJMKind::ORSD, "100", {{"SDXM", "0111"}, {"JCFY", "5000"}}, {}},
        CheckCase{"LargestCostPasses", TFJMKind::CCZR, "100", {{"CCYZ", "9999999999999.9999"}}, {}},
        CheckCase{"LargerCostFails",
                  TFJMKind::CCZR,
                  "100",
                  {{"CCYZ", "10000000000000"}},
                  {"CCYZ|项目[财产原值]数据超过了最大范围，请检查！"}}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

TEST_F(FJMTest, LabourRowsOfTheirOwnEmploymentTypePassAndOthersAreNamed) {
    // Item 0402 passes with employment 21 and 0403 with 22. 0401 passes with 29 but not with 21,
    // so the check works in both directions: an agent may not enter ordinary labour income either.
    struct Case {
        const char* sdxm;
        int employment;
        bool passes;
    } cases[] = {
        {"0401", 29, true}, {"0401", 21, false}, {"0402", 21, true}, {"0403", 22, true}, {"0403", 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sdxm) + " " + std::to_string(c.employment));
        Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::LWBC, "100", kMonth, c.employment);
        row->SetSDXM(c.sdxm);
        EXPECT_EQ(row->Verify("1") == 0, c.passes) << row->GetErrorMsg();
    }
    // Here the item stays as Row set it, so the message is the one for ordinary labour income
    // entered by someone of employment 21.
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::LWBC, "100", kMonth, 21);
    row->Verify("1");
    EXPECT_EQ(Entries(row.get()),
              (std::vector<std::string>{
                  "Error|SDXM|1|任职受雇从业类型非【其他】不可填写一般劳务报酬所得、其他劳务报酬所得。"}));
}

TEST_F(FJMTest, VerifyNamesTheRowMinusOneWithoutIdAndAMissingPayee) {
    // Built without the fixture's Row and given no payee or loader. The income is set so that the
    // missing payee remains the only fault.
    Ref<kwo::IKWO_FJM_TaxItem> row = kwo::NewFJMTaxItem(TFJMKind::ORSD);
    row->SetSRE(A("100"));
    // An empty row id is written to the entry as -1, so RowId is filled in even for a row without
    // a number.
    EXPECT_EQ(row->Verify(""), -1);
    EXPECT_EQ(Entries(row.get()),
              (std::vector<std::string>{"Error|XM|-1|纳税人信息不全，系统不能保存，请检查。"}));
}

TEST_F(FJMTest, TheLimitedDonationIsThirtyPercentOfTheBaseAtMostTheDonation) {
    // With a base of 1000 the limit is 300: a donation of 500 is cut to 300, while 200 stays 200
    // and 0 stays 0. Method 1 has no limit, so 500 is allowed in full.
    struct Case {
        int method;
        const char* donation;
        const char* allowed;
    } cases[] = {{0, "500", "300"}, {0, "200", "200"}, {0, "0", "0"}, {1, "500", "500"}};
    for (const Case& c : cases) {
        Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::ORSD, "1000");
        row->SetJZLX(c.method);
        row->SetSJJZE(A(c.donation));
        ASSERT_EQ(row->CalcTax(""), 0);
        EXPECT_EQ(row->GetZYKCDJZE(), A(c.allowed)) << c.method << " " << c.donation;
    }
    // Ties the literal 0 in the cases to the dictionary. If that code changed, the cases above
    // would no longer test the limited method.
    EXPECT_EQ(kwo::GetYXLZJZECodeDict()->GetXEKCCode(), 0);
}

TEST_F(FJMTest, RateListsAreTwoDecimalPercents) {
    // Line feeds become CR LF and each rate gets two decimals. Empty text stays empty instead of
    // turning into "0.00", and one unreadable line makes the whole call throw.
    EXPECT_EQ(kwo::TKWO_FJM_TaxItem::FormatSLList("00\n20"), "0.00\r\n20.00");
    EXPECT_EQ(kwo::TKWO_FJM_TaxItem::FormatSLList(""), "");
    EXPECT_THROW(kwo::TKWO_FJM_TaxItem::FormatSLList("20\nabc"), std::invalid_argument);

    std::string list;
    // Starts at -1 so that the 0 expected below must have been written by GetSLList.
    int index = -1;
    Ref<kwo::IKWO_FJM_TaxItem> labour = Row(TFJMKind::LWBC, "100");
    ASSERT_EQ(labour->GetSLList(list, index), 0);
    EXPECT_EQ(list,
              kwo::TKWO_FJM_TaxItem::FormatSLList(kwo::GetJSGSCodeDict()->GetSLListText("0102", kMonth)));
    EXPECT_EQ(index, 0);

    // The list argument works both ways: on entry it names the property whose rates are wanted, in
    // either letter case, and on return it holds the rates. Empty text asks for the ordinary tax
    // rates.
    list = "xdsl";
    ASSERT_EQ(Row(TFJMKind::TXQSYFSD, "100")->GetSLList(list, index), 0);
    // Only the start is compared: the entry for not using a treaty comes first, then the lowest
    // rate, which begins with 6 here and with 5 for dividends.
    EXPECT_EQ(list.substr(0, std::string("不享受\r\n6").size()), "不享受\r\n6");
    list = "XDSL";
    ASSERT_EQ(Row(TFJMKind::LGH, "100")->GetSLList(list, index), 0);
    EXPECT_EQ(list.substr(0, std::string("不享受\r\n5").size()), "不享受\r\n5");
    // Without this the rates left by the previous call would be passed in as a property name.
    list.clear();
    ASSERT_EQ(Row(TFJMKind::PMSD, "100")->GetSLList(list, index), 0);
    EXPECT_EQ(list, "3.00\r\n2.00\r\n20.00");
}

TEST_F(FJMTest, ClearingKeepsTheDeductionsThatDescribeTheRow) {
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::WJRZCGZXJ, "20000");
    row->SetQT(A("10"));
    row->SetBZ("x");
    // Fills the tax and the quick deduction first. On a row never calculated, the zero tax checked
    // below would prove nothing.
    ASSERT_EQ(row->CalcTax(""), 0);
    // Gives ClearCalcData a loader to remove. A row without one would pass the later check anyway.
    row->SetNsrLoader([](const std::string&) { return Ref<kwo::INsrItem>(); });
    row->ClearCalcData();
    EXPECT_EQ(row->GetSDXM(), "");
    EXPECT_EQ(row->GetSRE(), Amount());
    EXPECT_EQ(row->GetYNSE(), Amount());
    EXPECT_EQ(row->GetJCFY(), A("5000"));
    EXPECT_EQ(row->GetQT(), A("10"));
    // 20000 less 5000 is 15000, in the monthly bracket from 12000 to 25000 with a quick deduction
    // of 1410. Taking off the 10 of QT as well does not leave that bracket.
    EXPECT_EQ(row->GetSSKCS(), A("1410"));
    EXPECT_FALSE(row->GetNsrLoader());
    EXPECT_EQ(row->GetSDYF(), kMonth);
}

TEST_F(FJMTest, ARateTheFormulaDictionaryCannotGiveFailsTheRow) {
    // No formula of an unknown item before 201710.
    Ref<kwo::IKWO_FJM_TaxItem> row = Row(TFJMKind::WJRZCGZXJ, "20000", "201709");
    row->SetSDXM("0198");
    // A failed look-up of the rate leaves tax and quick deduction at zero, so no figure from a
    // guessed rate stays in the row.
    EXPECT_EQ(row->CalcTax(""), -1);
    EXPECT_EQ(row->GetYNSE(), Amount());
    EXPECT_EQ(row->GetSSKCS(), Amount());
    // Has to be an ASSERT: the next line reads element 0, which is undefined on an empty vector.
    ASSERT_EQ(Entries(row.get()).size(), 1u);
    EXPECT_NE(Entries(row.get())[0].find("Error|SL|"), std::string::npos);
    EXPECT_NE(row->GetErrorMsg().find("没找到对应公式"), std::string::npos);
    // Verify reports the fault found by CalcTax again instead of starting from an empty list, so a
    // row whose tax could not be calculated does not pass afterwards.
    EXPECT_EQ(row->Verify("2"), -1);
    EXPECT_NE(row->GetErrorMsg().find("没找到对应公式"), std::string::npos);

    // The same for the classified kinds that ask the dictionary.
    for (TFJMKind kind :
         {TFJMKind::ORSD, TFJMKind::GQZR, TFJMKind::CCZR, TFJMKind::WJRYSYJJ, TFJMKind::GPQQXQSR}) {
        Ref<kwo::IKWO_FJM_TaxItem> other = Row(kind, "20000", "201709");
        other->SetSDXM("0198");
        if (kind == TFJMKind::ORSD)
            continue;  // always asks for "1001", which has a formula
        EXPECT_EQ(other->CalcTax(""), -1) << kwo::FJMKindOf(kind).name;
        EXPECT_EQ(other->GetYNSE(), Amount());
    }
    // A formula found again clears the fault.
    row->SetSDXM("0102");
    // The order matters: it is the successful calculation that removes the stored fault, and
    // Verify alone would still return -1.
    EXPECT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->Verify("2"), 0) << row->GetErrorMsg();
}

}  // namespace
}  // namespace fjm_test
