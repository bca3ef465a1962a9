/*
 * Checks the rows of the single kinds of income, from wages and labour to bonuses, equity,
 * severance and early retirement, together with the deduction records they carry. A test usually
 * makes a row that passes, runs Calc to fill the derived fields, changes a field and compares what
 * Verify returns and the messages it leaves. Calc does not run by itself, so a field it derives
 * keeps its old value until the next call. Standards, settings and stored rows come from the
 * fixture, and tests that need others set them before the rows are made or checked.
 */
#include <gmock/gmock.h>

#include <functional>

#include "framework/module/PropPath.h"
#include "withholding/items/tests/ItemsFixture.h"

namespace ykyj_test {
namespace {

using namespace kwo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(DeductionRecords, TotalsAreExactSumsAndTheBasicDeductionSurvivesAReset) {
    Ref<TKWO_YKYJ_BQQTKC> other(new TKWO_YKYJ_BQQTKC);
    other->SetNJ(A("100"));
    other->SetQT(A("50"));
    other->SetJCFY(A("5000"));
    // The basic deduction stays out of the total until TJJCFY is set: 100 + 50 = 150 first, 5150
    // afterwards.
    EXPECT_EQ(other->GetBQQTKCHJ(), A("150"));
    other->SetTJJCFY(true);
    EXPECT_EQ(other->GetBQQTKCHJ(), A("5150"));
    other->ResetValues();
    EXPECT_EQ(other->GetJCFY(), A("5000"));
    // The flag outlives the reset too, or the total would be 0 here.
    EXPECT_EQ(other->GetBQQTKCHJ(), A("5000"));
    other->SetSYYLBX(A("-1.0001"));  // setters take what they get; the rows' checks judge
    EXPECT_EQ(other->GetBQQTKCHJ(), A("4998.9999"));

    Ref<TKWO_YKYJ_BQZXKC> special(new TKWO_YKYJ_BQZXKC);
    special->SetJBYLAOBXF(A("0.0001"));
    special->SetJBYLBXF(A("0.0002"));
    special->SetSYBXF(A("0.0003"));
    special->SetZFGJJ(A("0.0004"));
    // 0.0001 + 0.0002 + 0.0003 + 0.0004 is exactly 0.001; a sum rounded to cents would lose it.
    EXPECT_EQ(special->GetBQZXKCHJ(), A("0.001"));
}

// The readers that follow a path into the deduction records of many rows (the caps' check, the save's
// columns) read a wage row's records without making them: what they read must be what the records
// show, also after a row of a class that keeps its records as objects of their own.
TEST_F(ItemsTest, WageRowDeductionsReadByPathAreThoseItsRecordsShow) {
    auto wage = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "10000");
    auto other = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "8000");
    auto labour = Row<TKWO_YKYJ_TaxItemLWBC>("0400", "3000");
    // Besides plain fields the list has totals, names in lower case, a flag, a field that does not
    // exist and a first part that is not a deduction record.
    const std::vector<std::string> paths = {
        "BQZXKC.JBYLAOBXF", "BQZXKC.ZFGJJ",        "BQZXKC.BQZXKCHJ", "BQZXFJKC.ZNJYZC",   "bqzxfjkc.dbylzc",
        "BQZXFJKC.ZFZJZC",  "BQZXFJKC.BQZXFJKCHJ", "LJZXFJKC.SYLRZC", "LJZXFJKC.ZFDKLXZC", "BQQTKC.NJ",
        "BQQTKC.JCFY",      "BQQTKC.TJJCFY",       "BQQTKC.BQQTKCHJ", "BQQTKC.NOPE",       "XM.NJ"};
    // The number grows with each row and path, from 101.25 to 145.25, so a value read from the
    // wrong row or column differs from the right one. The result of the setter is ignored because
    // some of these paths cannot be written.
    int cents = 101;
    for (const std::string& path : paths) {
        for (IKWO_YKYJ_TaxItem* row :
             {static_cast<IKWO_YKYJ_TaxItem*>(wage.get()), static_cast<IKWO_YKYJ_TaxItem*>(other.get()),
              static_cast<IKWO_YKYJ_TaxItem*>(labour.get())})
            row->SetPropTextByName(path, std::to_string(cents++) + ".25");
    }
    for (const std::string& path : paths) {
        // One path object reads all three rows twice, with the labour row between the two wage
        // rows. Anything it kept from a row of the other class would spoil the next read.
        PropPath byPath(path);
        for (int round = 0; round < 2; ++round)
            for (IKWO_YKYJ_TaxItem* row :
                 {static_cast<IKWO_YKYJ_TaxItem*>(wage.get()), static_cast<IKWO_YKYJ_TaxItem*>(labour.get()),
                  static_cast<IKWO_YKYJ_TaxItem*>(other.get())}) {
                SCOPED_TRACE(path + " on the row of " + row->GetSRE().Format(2));
                const PropValue value = byPath.Value(row);
                Ref<IBusinessObject> record;
                int index = -1;
                // A fresh path walks to the record itself and serves as the reference. Where it
                // cannot get there, the direct read must give an empty value and not a zero.
                if (!PropPath(path).Reach(row, record, index)) {
                    EXPECT_TRUE(std::holds_alternative<std::monostate>(value));
                    continue;
                }
                // Both sides are compared as text of the property's kind, which lets one line
                // serve amounts and flags alike.
                EXPECT_EQ(PropValueToText(record->GetPropKind(index), value), record->GetPropText(index));
            }
    }
}

TEST_F(ItemsTest, WageRowCountsTheBasicDeductionOnce) {
    auto row = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "10000");
    EXPECT_EQ(row->GetBQQTKC()->GetJCFY(), A("5000"));
    row->GetBQZXKC()->SetZFGJJ(A("1000"));
    row->GetBQZXFJKC()->SetZNJYZC(A("2000"));
    row->GetBQQTKC()->SetQT(A("10"));
    // 5000 basic + 1000 housing fund + 2000 children's education + 10 other = 8010. The basic
    // deduction lies in a record and also belongs to the row's sum, so adding it from both would
    // give 13010.
    EXPECT_EQ(row->GetKCJJCHJ(), A("8010"));
    EXPECT_EQ(row->GetQTJE(), A("10"));
    EXPECT_EQ(row->GetPropTextByName("KCJJCHJ"), "8010.00");
    row->ResetValues();
    EXPECT_EQ(row->GetBQQTKC()->GetJCFY(), A("5000"));
    EXPECT_EQ(row->GetKCJJCHJ(), A("5000"));

    // A record is the row's amounts whichever way it is reached, and keeps the row while it is held.
    Ref<IKWO_YKYJ_BQZXKC> kept = row->GetBQZXKC();
    ASSERT_TRUE(row->SetPropTextByName("BQZXKC.ZFGJJ", "700"));
    EXPECT_EQ(kept->GetZFGJJ(), A("700"));
    kept->SetJBYLBXF(A("300"));
    EXPECT_EQ(row->GetPropTextByName("BQZXKC.JBYLBXF"), "300.00");
    // 5000 + 700 + 300: the 700 was written through the row and the 300 through the record.
    EXPECT_EQ(row->GetKCJJCHJ(), A("6000"));
    row = nullptr;
    kept->SetSYBXF(A("1"));
    // 700 + 300 + 1, read after the test has let go of the row.
    EXPECT_EQ(kept->GetBQZXKCHJ(), A("1001"));
}

// The caps are the standards of the row's own tax month, as the shipped dictionaries hold them.
TEST_F(ItemsTest, WageCumulativeDeductionsAreCappedByTheStandardsOfTheirMonth) {
    // The shipped dictionaries are linked in first and the fixture's own are put aside after that,
    // so the link is already there when a row next asks for a standard.
    fs::create_directory_symlink(kwo_test::StagedResources() / "Dicts", dir_ / "resources" / "Dicts");
    kwo::SetItemDicts(nullptr);
    // A cap is the monthly standard times the months of the year so far. Support of the elderly is
    // 2000 a month through 2022, giving 12000 in June and 24000 in December, and 3000 from 2023,
    // giving 3000 in January and 18000 in June. Each cap itself passes and one cent more fails. A
    // month that cannot be read, or one before the deductions existed, has a cap of 0.
    struct Case {
        const char* month;
        const char* path;
        const char* value;
        const char* message;  // empty: passes
    } cases[] = {
        {"201906", "LJZXFJKC.SYLRZC", "12000", ""},
        {"201906", "LJZXFJKC.SYLRZC", "12000.01",
         "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【12000】元"},
        {"202206", "LJZXFJKC.SYLRZC", "12000.01",
         "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【12000】元"},
        {"202212", "LJZXFJKC.SYLRZC", "24000", ""},
        {"202212", "LJZXFJKC.SYLRZC", "24000.01",
         "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【24000】元"},
        {"202301", "LJZXFJKC.SYLRZC", "3000", ""},
        {"202301", "LJZXFJKC.SYLRZC", "3000.01",
         "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【3000】元"},
        {"202406", "LJZXFJKC.SYLRZC", "18000", ""},
        {"202406", "LJZXFJKC.SYLRZC", "18000.01",
         "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【18000】元"},
        {"201906", "LJZXFJKC.ZFDKLXZC", "6000", ""},
        {"202212", "LJZXFJKC.ZFDKLXZC", "12000.01",
         "当前税款所属期，【住房贷款利息支出】不能超过最大扣除额度【12000】元"},
        {"202301", "LJZXFJKC.ZFDKLXZC", "1000.01",
         "当前税款所属期，【住房贷款利息支出】不能超过最大扣除额度【1000】元"},
        {"202406", "LJZXFJKC.ZFDKLXZC", "6000", ""},
        {"202406", "LJZXFJKC.ZFDKLXZC", "6000.01",
         "当前税款所属期，【住房贷款利息支出】不能超过最大扣除额度【6000】元"},
        {"201906", "LJZXFJKC.ZFZJZC", "9000.01",
         "当前税款所属期，【住房租金支出】不能超过最大扣除额度【9000】元"},
        {"202212", "LJZXFJKC.ZFZJZC", "18000", ""},
        {"202301", "LJZXFJKC.ZFZJZC", "1500.01",
         "当前税款所属期，【住房租金支出】不能超过最大扣除额度【1500】元"},
        {"202406", "LJZXFJKC.ZFZJZC", "9000", ""},
        {"2024xx", "LJZXFJKC.SYLRZC", "0.01", "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【0】元"},
        {"201806", "LJZXFJKC.SYLRZC", "0.01", "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【0】元"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + c.path + " " + c.value);
        auto row = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "10000", c.month);
        ASSERT_TRUE(row->SetPropTextByName(c.path, c.value));
        const int result = row->Verify("1");
        // An empty message means that the row must pass without even a hint.
        if (*c.message) {
            EXPECT_THAT(Messages(row.get()), ElementsAre(std::string("Error|") + c.path + "|" + c.message));
            EXPECT_EQ(result, -1);
        } else {
            EXPECT_THAT(Messages(row.get()), IsEmpty());
            EXPECT_EQ(result, 0);
        }
    }
}

TEST_F(ItemsTest, WageLoanAndRentTogetherNameTheCellTheUserChanged) {
    struct Case {
        // The cell the user edited last, given to the row as a tag. The error goes to that cell
        // and names the other expense; the first case shows that letter case does not matter.
        // Without the tag it goes to the loan cell with a neutral text.
        const char* changed;
        const char* expected;
    } cases[] = {
        {"ljzxfjkc.zfdklxzc", "Error|LJZXFJKC.ZFDKLXZC|已填写了住房租金支出扣除额，不允许同时享受这两项扣除"},
        {"LJZXFJKC.ZFZJZC", "Error|LJZXFJKC.ZFZJZC|已填写了住房贷款利息支出扣除额，不允许同时享受这两项扣除"},
        {"", "Error|LJZXFJKC.ZFDKLXZC|纳税人不得同时享受住房贷款利息专项附加扣除和住房租金专项附加扣除"},
    };
    for (const Case& c : cases) {
        auto row = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "10000");
        // 1000 in each cell raises no cap message, which leaves the conflict between the two as
        // the one message.
        row->GetLJZXFJKC()->SetZFDKLXZC(A("1000"));
        row->GetLJZXFJKC()->SetZFZJZC(A("1000"));
        if (*c.changed)
            row->SetTagValue("COL_USERCHANGE", c.changed);
        row->Verify("");
        EXPECT_THAT(Messages(row.get()), ElementsAre(c.expected)) << c.changed;
    }
    auto row = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "10000");
    // The records of the current period have a check and a text of their own, separate from the
    // cumulative ones above.
    row->GetBQZXFJKC()->SetZFDKLXZC(A("1000"));
    row->GetBQZXFJKC()->SetZFZJZC(A("1500"));
    row->Verify("");
    EXPECT_THAT(Messages(row.get()),
                ElementsAre("Error|BQZXFJKC.ZFDKLXZC|住房贷款利息支出和租房租金支出不允许同时填写"));
}

TEST_F(ItemsTest, WageChecksOfTheOtherDeductions) {
    struct Case {
        const char* name;
        std::function<void(TKWO_YKYJ_TaxItemGZXJ&)> change;
        std::vector<std::string> expected;
        int result;
    } cases[] = {
        {"health insurance above 200 is a hint",
         [](auto& r) { r.GetBQQTKC()->SetSYJKBX(A("200.01")); },
         {"Hint|BQQTKC.SYJKBX|填写的[商业健康保险费]超过上限[200.00]元，请确认是否已正确填写？"},
         1},
        {"pension above the monthly maximum is a hint",
         [](auto& r) { r.GetBQQTKC()->SetSYYLBX(A("1000.01")); },
         {"Hint|BQQTKC.SYYLBX|税延养老保险费每月最多允许扣除1000.00元，您填写的值已超上限，请注意。"},
         1},
        {"other needs a remark",
         [](auto& r) { r.GetBQQTKC()->SetQT(A("1")); },
         {"Error|BZ|根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。"},
         -1},
        {"other with a remark",
         [](auto& r) {
             // The same amount as in the case before; the remark alone turns the error into a
             // pass.
             r.GetBQQTKC()->SetQT(A("1"));
             r.SetBZ("工会会费");
         },
         {},
         0},
        {"taxes and business cost",
         [](auto& r) {
             // These two fields are closed to wage rows whatever the sign: -1 gets the message for
             // a field that may not be filled, not the one for negative amounts.
             r.GetBQQTKC()->SetYXKCDSF(A("1"));
             r.GetBQQTKC()->SetZYCB(A("-1"));
         },
         {"Error|BQQTKC.YXKCDSF|数据项[允许扣除的税费]不可填写。",
          "Error|BQQTKC.ZYCB|数据项[展业成本]不可填写。"},
         -1},
        {"negative insurances",
         [](auto& r) {
             r.GetBQZXKC()->SetJBYLBXF(A("-1"));
             r.GetBQZXKC()->SetZFGJJ(A("-1"));
         },
         {"Error|BQZXKC.JBYLBXF|项目[基本医疗保险费]不能小于零！",
          "Error|BQZXKC.ZFGJJ|项目[住房公积金]不能小于零！"},
         -1},
        {"negative annuity and insurances are below no cap",
         [](auto& r) {
             // A negative amount gets the error for negative amounts alone and no hint about a
             // cap.
             r.GetBQQTKC()->SetNJ(A("-1"));
             r.GetBQQTKC()->SetSYJKBX(A("-1"));
             r.GetBQQTKC()->SetSYYLBX(A("-1"));
         },
         {"Error|BQQTKC.NJ|项目[年金]不能小于零！", "Error|BQQTKC.SYJKBX|项目[商业健康保险费]不能小于零！",
          "Error|BQQTKC.SYYLBX|项目[税延养老保险费]不能小于零！"},
         -1},
        {"housing fund above the ceiling",
         [](auto& r) { r.GetBQZXKC()->SetZFGJJ(A("2000.01")); },
         {"Error|BQZXKC.ZFGJJ|您填写的公积金已超过本地可扣除上限2000."
          "00元，按政策规定只能按上限标准扣除，请修改。"
          "并请确认填写的收入是否已包含单位缴纳公积金超过上限部分。"},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "10000");
        c.change(*row);
        EXPECT_EQ(row->Verify(""), c.result);
        EXPECT_EQ(Messages(row.get()), c.expected);
    }
}

TEST_F(ItemsTest, WageCeilingsAsTheSettingsSayAndAnnuityWithQualification) {
    // The agent has to be qualified for annuities here, or the qualification error at the end of
    // this test would take the place of the ceiling messages.
    SetAgent(1);
    struct Case {
        // With the CX settings at 1 an amount above the ceiling is only a hint, and at 0 it is an
        // error. With the Check settings at 0 the ceilings are not looked at, so 99999 passes. A
        // fund of exactly 2000 is within its ceiling.
        const char* settings;
        const char* fund;
        const char* annuity;
        std::vector<std::string> expected;
        int result;
    } cases[] = {
        {"CXGJJYXKC=1\nCXNJYXKC=1\n",
         "2000.01",
         "1500.01",
         {"Hint|BQZXKC.ZFGJJ|您填写的公积金已超过本地可扣除上限2000.00元，请注意。",
          "Hint|BQQTKC.NJ|您填写的【年金】已超过本地缴存上限[1500.00]，请注意。"},
         1},
        {"CheckZFGJJSX=0\nCheckNJSX=0\n", "99999", "99999", {}, 0},
        {"CXGJJYXKC=0\nCXNJYXKC=0\n",
         "2000",
         "1500.01",
         {"Error|BQQTKC.NJ|您填写的【年金】已超过本地缴存上限[1500.00]，请修改。"},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The settings change before the row is made, so both its making and its checks run under
        // them.
        RestartWithSysConfig(c.settings);
        auto row = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "100000");
        row->GetBQZXKC()->SetZFGJJ(A(c.fund));
        row->GetBQQTKC()->SetNJ(A(c.annuity));
        EXPECT_EQ(row->Verify(""), c.result);
        EXPECT_EQ(Messages(row.get()), c.expected);
    }
    // Without the agent's qualification an annuity gets that one message, whatever its amount.
    SetAgent(0);
    auto annuity = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "100000");
    annuity->GetBQQTKC()->SetNJ(A("100000"));
    EXPECT_EQ(annuity->Verify(""), -1);
    EXPECT_THAT(
        Messages(annuity.get()),
        ElementsAre(
            "Error|BQQTKC.NJ|系统未获取到本单位的年金申报资格，请到主管税务机关备案后重新获取税务局信息。"));
    // A hint follows no error: with the payee missing it is not added.
    RestartWithSysConfig("CXGJJYXKC=1\n");
    auto row = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "100000");
    // Under this setting 2500 would give the hint seen in the first case; the missing payee is the
    // only difference that matters.
    row->SetNsrItem(nullptr);
    row->GetBQZXKC()->SetZFGJJ(A("2500"));
    EXPECT_EQ(row->Verify(""), -1);
    EXPECT_THAT(Messages(row.get()), ElementsAre("Error|XM|纳税人信息不全，系统不能保存，请检查。"));
}

TEST_F(ItemsTest, LabourRowComputesFeesAndTheCommissionDeductions) {
    // June's basic deduction is set apart from the current one, so the 6000 expected below can
    // only come from the row's own month.
    dicts_->SetYZSFYKCSFrom("202406", A("6000"));
    auto general = Row<TKWO_YKYJ_TaxItemLWBC>("0401", "5000");
    general->Calc("");
    // 5000 is above 4000, so the fee is 20 %, that is 1000. Item 0401 is no commission and gets
    // neither business costs nor a basic deduction.
    EXPECT_EQ(general->GetFY(), A("1000"));
    EXPECT_EQ(general->GetBQQTKC()->GetZYCB(), Amount());
    EXPECT_EQ(general->GetJCFY(), Amount());
    // Exempt income may reach 5000 - 1000 = 4000; this is one cent more.
    general->SetMSSD(A("4000.01"));
    EXPECT_EQ(general->Verify(""), -1);
    EXPECT_THAT(
        Messages(general.get()),
        ElementsAre("Error|MSSD|本期免税收入不能大于(本期收入-费用)，其中当本期收入小于4000时，费用等于800，"
                    "本期收入大于4000时，费用等于本期收入的20%。"));

    auto agent = Row<TKWO_YKYJ_TaxItemLWBC>("0402", "5000");
    // The payee is replaced by one whose employment type fits item 0402; with the fixture's usual
    // payee Verify would report the type, as it does for the broker below.
    agent->SetNsrItem(Payee("P1", 21).get());
    agent->Calc("SAVETYPE=UPDATE;");
    EXPECT_EQ(agent->GetFY(), A("1000"));
    // The costs are a quarter of the income less the fee: (5000 - 1000) x 25 % = 1000.
    EXPECT_EQ(agent->GetBQQTKC()->GetZYCB(), A("1000"));
    EXPECT_EQ(agent->GetJCFY(), A("6000"));  // the month's deduction, not the current one
    EXPECT_EQ(agent->GetQTJE(), A("1000"));
    EXPECT_EQ(agent->Verify(""), 0) << agent->GetErrorMsg();
    agent->SetMSSD(A("4000.01"));
    agent->Verify("");
    // Commissions have a text of their own, without the fixed 800, because their fee is 20 % at
    // any income.
    EXPECT_THAT(Messages(agent.get()),
                ElementsAre("Error|MSSD|本期免税收入不能大于(本期收入-费用)，费用等于本期收入的20%"));

    // The payee's employment type must fit the commission item.
    auto broker = Row<TKWO_YKYJ_TaxItemLWBC>("0403", "5000");
    broker->Calc("");
    broker->Verify("");
    EXPECT_THAT(
        Messages(broker.get()),
        ElementsAre("Error|XM|【人员信息采集】中人员的任职受雇从业类型为[证券经纪人]才允许填写该所得项目。"));
    // The fee for 5000 is 1000, so 999 is refused. The payee's type is still wrong and keeps its
    // message in the list, which is why the next checks look for single messages and not for the
    // whole list.
    broker->SetFY(A("999"));
    broker->GetBQQTKC()->SetNJ(A("1"));
    broker->Verify("");
    EXPECT_THAT(
        Messages(broker.get()),
        ::testing::Contains(
            "Error|FY|当本期收入小于4000时，费用等于800，本期收入大于4000时，费用等于本期收入的20%。"));
    EXPECT_THAT(Messages(broker.get()), ::testing::Contains("Error|BQQTKC.NJ|数据项[年金]不可填写。"));
}

// A dictionary whose expense standards differ from June (1,000 on a payment up to 5,000, else 25 %;
// commissions' costs 30 %, author's remuneration 40 % untaxed) is what the rows follow in June, while
// May keeps the law's 800 up to 4,000, else 20 %, 25 % and 30 %.
TEST_F(ItemsTest, TheFeesFollowADictionaryWhoseStandardsDiffer) {
    // The values take effect from the given month on, so rows of May still find the earlier ones.
    for (auto [key, value] : {std::pair{"DEJCFY", "1000"},
                              {"DEJCFYSX", "5000"},
                              {"DLJCFYBL", "0.25"},
                              {"ZYCBBL", "0.3"},
                              {"GCSDMSBL", "0.4"}})
        dicts_->SetZHCSFrom(key, kMonth, A(value));
    struct Standards {
        int64_t fixed, upTo, rate, costs, untaxed;  // cents; hundredths of a percent
    };
    const Standards law{80000, 400000, 2000, 2500, 3000}, later{100000, 500000, 2500, 3000, 4000};
    // Takes cents: an amount counts in ten-thousandths of a yuan, so a cent is 100 units.
    auto yuan = [](int64_t cents) { return Amount::FromUnits(cents * 100); };
    // Adding half the divisor rounds half a cent up: 25 % of 5000.02 is 1250.005 and becomes
    // 1250.01.
    auto share = [](int64_t cents, int64_t rate) { return (cents * rate + 5000) / 10000; };
    struct Case {
        const char* month;
        const char* sre;
    };
    // The incomes lie on both sides of each limit. 4500 pays 20 %, that is 900, in May but the
    // fixed 1000 in June; 5000 is still at the fixed fee, and 5000.02 is the first above it.
    for (const Case& c : {Case{"202405", "3000"},
                          {"202405", "4500"},
                          {"202405", "10000.05"},
                          {kMonth, "3000"},
                          {kMonth, "4500"},
                          {kMonth, "5000"},
                          {kMonth, "5000.02"},
                          {kMonth, "10000.05"}}) {
        SCOPED_TRACE(std::string(c.month) + " " + c.sre);
        // Months written as six digits sort as text in the order of time.
        const Standards& s = std::string(c.month) < kMonth ? law : later;
        const int64_t income = A(c.sre).Units() / 100;
        // An income equal to the limit still has the fixed fee, hence the strict comparison.
        const int64_t fee = income > s.upTo ? share(income, s.rate) : s.fixed;

        auto general = Row<TKWO_YKYJ_TaxItemLWBC>("0401", c.sre, c.month);
        general->Calc("");
        EXPECT_EQ(general->GetFY(), yuan(fee));
        EXPECT_EQ(general->Verify(""), 0) << general->GetErrorMsg();

        auto agent = Row<TKWO_YKYJ_TaxItemLWBC>("0402", c.sre, c.month);
        agent->SetNsrItem(Payee("P1", 21).get());
        agent->Calc("");
        // Commissions have no fixed fee: 3000 in May gives 600 here, while the general labour row
        // gets 800.
        const int64_t commissionFee = share(income, s.rate);
        EXPECT_EQ(agent->GetFY(), yuan(commissionFee));
        EXPECT_EQ(agent->GetBQQTKC()->GetZYCB(), yuan(share(income - commissionFee, s.costs)));

        auto author = Row<TKWO_YKYJ_TaxItemGCSD>("0501", c.sre, c.month);
        // The save type matters: an import fills in the exempt income, while an update would leave
        // it at zero and Verify would then refuse the row.
        author->Calc("SAVETYPE=IMPORT_EXCEL;");
        EXPECT_EQ(author->GetFY(), yuan(fee));
        // The exempt share is taken after the fee: for 3000 in May it is (3000 - 800) x 30 % =
        // 660.
        EXPECT_EQ(author->GetMSSD(), yuan(share(income - fee, s.untaxed)));
        EXPECT_EQ(author->Verify(""), 0) << author->GetErrorMsg();

        auto royalty = Row<TKWO_YKYJ_TaxItemTXQSYFSD>("0601", c.sre, c.month);
        royalty->Calc("");
        EXPECT_EQ(royalty->GetFY(), yuan(fee));
    }
    // The yearly deduction of early retirement is twelve of the current month's basic deduction.
    dicts_->SetYZSFYKCS(A("6000"));
    EXPECT_EQ(Row<TKWO_YKYJ_TaxItemTQTX>("0111", "300000")->GetNJJCFY(), A("72000"));
}

TEST_F(ItemsTest, LabourRowsWithARowIdAreKeyedByIt) {
    auto row = Row<TKWO_YKYJ_TaxItemLWBC>("0401", "5000");
    // Without a row id the key is made of agent, payee, month and item.
    EXPECT_EQ(row->GetItemKey(), "7_P1_202406_0401");
    row->SetWYID("5E54B3D6058");
    EXPECT_EQ(row->GetItemKey(), "5E54B3D6058");
    auto wage = Row<TKWO_YKYJ_TaxItemGZXJ>("0101", "5000");
    // A wage row ignores the row id and keeps the key made of its parts.
    wage->SetWYID("X");
    EXPECT_EQ(wage->GetItemKey(), "7_P1_202406_0101");
}

TEST_F(ItemsTest, AuthorsRemunerationAndRoyalties) {
    auto author = Row<TKWO_YKYJ_TaxItemGCSD>("0501", "10000");
    author->Calc("SAVETYPE=UPDATE;");
    EXPECT_EQ(author->GetFY(), A("2000"));
    // (10000 - 2000) x 30 % = 2400. An update computes this default but does not write it into
    // MSSD, so the check below finds 0 and refuses it.
    EXPECT_EQ(author->GetDefaultMSSD(), A("2400"));
    EXPECT_EQ(author->GetMSSD(), Amount());
    EXPECT_EQ(author->Verify(""), -1);
    EXPECT_THAT(Messages(author.get()), ElementsAre("Error|MSSD|本期免税收入不允许小于默认值2400.00"));
    author->Calc("SAVETYPE=IMPORT_EXCEL;");
    EXPECT_EQ(author->GetMSSD(), A("2400"));
    EXPECT_EQ(author->Verify(""), 0);
    // For this kind of row the basic deduction is counted in the record's total.
    EXPECT_TRUE(author->GetBQQTKC()->GetTJJCFY());
    // One cent above the income less the fee, 10000 - 2000 = 8000.
    author->SetMSSD(A("8000.01"));
    author->Verify("");
    EXPECT_THAT(
        Messages(author.get()),
        ElementsAre(
            "Error|MSSD|本期免税收入不能大于（本期收入-费用），其中当本期收入小于4000时，费用等于800，"
            "本期收入大于4000时，费用等于本期收入的20%。"));

    auto royalty = Row<TKWO_YKYJ_TaxItemTXQSYFSD>("0601", "3000");
    royalty->Calc("");
    EXPECT_EQ(royalty->GetFY(), A("800"));
    EXPECT_EQ(royalty->Verify(""), 0);  // no default exempt income for royalties
    royalty->GetBQQTKC()->SetSYJKBX(A("1"));
    // A basic deduction may be filled in on a royalty row but not be negative, so it fails with
    // another message than the insurance above.
    royalty->GetBQQTKC()->SetJCFY(A("-1"));
    royalty->Verify("");
    EXPECT_THAT(Messages(royalty.get()), ElementsAre("Error|BQQTKC.SYJKBX|数据项[商业健康保险费]不可填写。",
                                                     "Error|BQQTKC.JCFY|项目[减除费用]不能小于零！"));
}

TEST_F(ItemsTest, BonusRowRefusesASecondBonusOfTheYearOnInsert) {
    // Only the first row may block the new bonus: it has the same payee, agent and year. The
    // second lies in the year before and the third belongs to agent 8.
    Exec(
        "INSERT INTO KWO_YKYJ_QNJMXB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES "
        "(7, 'P1', '2024-03-01', '2024-03-31', '202403', '0103', 20000),"
        "(7, 'P2', '2023-12-01', '2023-12-31', '202312', '0103', 20000),"
        "(8, 'P3', '2024-02-01', '2024-02-29', '202402', '0103', 20000)");
    auto row = Row<TKWO_YKYJ_TaxItemQNJ>("0103", "30000");
    // The search for an earlier bonus runs for inserts only; as an update, the same row passes
    // further down.
    row->SetTagValue("SAVETYPE", "INSERT");
    for (int pass = 0; pass < 2; ++pass) {  // a second check starts the list afresh
        EXPECT_EQ(row->Verify("4"), -1);
        EXPECT_THAT(
            Messages(row.get()),
            ElementsAre("Error|SRE|人员在[2024]年[03]月已填写[全年一次性奖金收入]信息。该月收入额["
                        "20000.00]元已按全年一次性奖金单独计税，一个纳税年度内全年一次性奖金只能单独计税一"
                        "次，所得月份[202406]的奖金应并入当月工资薪金所得计算纳税，请在【正常工资薪金所得】"
                        "中与当月工资一并填写。"));
    }
    row->SetTagValue("SAVETYPE", "UPDATE");
    EXPECT_EQ(row->Verify("4"), 0);
    for (const char* other : {"P2", "P3"}) {  // last year's bonus, another agent's payee
        auto next = Row<TKWO_YKYJ_TaxItemQNJ>("0103", "30000");
        // The id and the payee object are changed together so that both name the same person.
        next->SetNSRID(other);
        next->SetNsrItem(Payee(other).get());
        next->SetTagValue("SAVETYPE", "INSERT");
        EXPECT_EQ(next->Verify(""), 0) << other << next->GetErrorMsg();
    }
    // The ceiling check comes first and gives its hint, then the closed field gives the error. The
    // row is still marked as an update, so the earlier bonus is not mentioned.
    row->GetBQQTKC()->SetSYJKBX(A("300"));
    row->Verify("");
    EXPECT_THAT(
        Messages(row.get()),
        ElementsAre("Hint|BQQTKC.SYJKBX|填写的[商业健康保险费]超过上限[200.00]元，请确认是否已正确填写？",
                    "Error|BQQTKC.SYJKBX|数据项[商业健康保险费]不可填写。"));
}

TEST_F(ItemsTest, BonusRowFindsThePayeesWageRow) {
    auto row = Row<TKWO_YKYJ_TaxItemQNJ>("0103", "30000");
    std::string message;
    // The payee has no wage row for June yet, and the bonus needs one.
    EXPECT_EQ(row->CheckGzxjExist(message), -1);
    EXPECT_EQ(message, "检测到该人员不存在工资薪金数据，请先填写。");
    // The sub-records have no tables of their own here: NJ and ZNJYZCLJ are columns of the wage
    // row, and the second one belongs to the cumulative record.
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, NJ, ZNJYZCLJ) VALUES "
        "(7, 'P1', '2024-06-01', '2024-06-30', '202406', '0101', 8000.5, 12.3456, 6000)");
    EXPECT_EQ(row->CheckGzxjExist(message), 0) << message;
    // The wage manager loads the stored row with its sub-record amounts.
    auto wages = GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerGZXJ();
    auto rows = wages->NewTaxItems();
    ASSERT_EQ(wages->LoadObjects(rows.get(), true, nullptr, nullptr, nullptr, false), 0)
        << wages->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(rows->GetCount(), 1);
    auto loaded = Query<IKWO_YKYJ_TaxItemGZXJ>(rows->GetTaxItem(0));
    EXPECT_EQ(loaded->GetSRE(), A("8000.5"));
    // The fourth decimal must survive the way through the database.
    EXPECT_EQ(loaded->GetBQQTKC()->GetNJ(), A("12.3456"));
    EXPECT_EQ(loaded->GetLJZXFJKC()->GetZNJYZC(), A("6000"));
    // The loaded list finds the row under the key built from its fields.
    EXPECT_EQ(rows->IndexOfKey("7_P1_202406_0101"), 0);
}

TEST_F(ItemsTest, AnnuityReceiptChecks) {
    struct Case {
        // A receipt taken all at once may be spread over 1 or 12 months only, and 12 still brings
        // a hint. Otherwise 1 to 12 months are allowed. The texts for 12 and 6 are the same; only
        // the severity and the result differ.
        bool oneOff;
        int months;
        std::vector<std::string> expected;
        int result;
    } cases[] = {
        {true,
         12,
         {"Hint|FTYFS|"
          "当选择一次性领取余额时，分摊月份数只能填写1或者12。“分摊月份数”为12仅适用于个人出国定居或死亡后继"
          "承的情形。"},
         1},
        {true, 1, {}, 0},
        {true,
         6,
         {"Error|FTYFS|"
          "当选择一次性领取余额时，分摊月份数只能填写1或者12。“分摊月份数”为12仅适用于个人出国定居或死亡后继"
          "承的情形。"},
         -1},
        {false, 12, {}, 0},
        {false, 13, {"Error|FTYFS|分摊月份数只能填1至12的数字。"}, -1},
    };
    for (const Case& c : cases) {
        auto row = Row<TKWO_YKYJ_TaxItemNJLQ>("0110", "3000");
        row->SetQBJFE(A("1000"));
        row->SetSFYCXLQ(c.oneOff);
        row->SetFTYFS(c.months);
        EXPECT_EQ(row->Verify(""), c.result) << c.oneOff << c.months;
        EXPECT_EQ(Messages(row.get()), c.expected);
    }
    auto row = Row<TKWO_YKYJ_TaxItemNJLQ>("0110", "3000");
    row->SetFTYFS(1);
    // The total contribution was not set, so the taxed part 10 exceeds a total of 0 and both
    // fields are reported.
    row->SetYWSJFE(A("10"));
    row->Verify("");
    EXPECT_THAT(Messages(row.get()), ElementsAre("Error|YWSJFE|已完税缴费额不能大于全部缴费额。",
                                                 "Error|QBJFE|全部缴费额不能小于等于0。"));
}

TEST_F(ItemsTest, EquityRowTakesTheEarlierMonthsOfItsYear) {
    // Each row tests one condition of the search: December belongs to the year before, February is
    // the one wanted, June is the month being filled in, and May belongs to agent 9.
    Exec(
        "INSERT INTO KWO_YKYJ_GRGQJLSRMXB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, LJSRE) VALUES "
        "(7, 'P1', '2023-12-01', '2023-12-31', '202312', '0109', 999, 5000),"
        "(7, 'P1', '2024-02-01', '2024-02-29', '202402', '0109', 200.5, 100),"
        "(7, 'P1', '2024-06-01', '2024-06-30', '202406', '0109', 400, 300.5),"
        "(9, 'P1', '2024-05-01', '2024-05-31', '202405', '0109', 70000, 0)");
    auto june = Row<TKWO_YKYJ_TaxItemGQJL>("0109", "400");
    june->LoadPreMonthLJSRE();
    // February's 200.5 plus the 100 it had carried forward gives 300.5.
    EXPECT_EQ(june->GetLJSRE(), A("300.5"));  // February's total, not June's own stored row
    auto january = Row<TKWO_YKYJ_TaxItemGQJL>("0109", "100", "202401");
    january->LoadPreMonthLJSRE();
    EXPECT_EQ(january->GetLJSRE(), Amount());  // nothing of last year

    // The limit is this month's income plus the earlier months': 400 + 300.5 = 700.5, so 700.51 is
    // one cent too much.
    june->SetMSSD(A("700.51"));
    june->SetQT(A("1"));
    june->Verify("");
    EXPECT_THAT(
        Messages(june.get()),
        ElementsAre(
            "Error|MSSD|[本年累计免税收入]不能大于[本月行权收入]+[本年累计行权收入（不含本月）]，请检查。",
            "Error|BZ|根据政策要求，填写[本年累计其他]项，需在备注中写明具体扣除项目名称。"));
}

TEST_F(ItemsTest, SeveranceCountsItsBasicDeductionOnce) {
    auto row = Row<TKWO_YKYJ_TaxItemJCLDHTYCXBC>("0108", "400000");
    row->GetBQQTKC()->SetJCFY(A("5000"));
    row->GetBQQTKC()->SetQT(A("100"));
    row->SetBZ("其他扣除");
    // 5000 + 100. The basic deduction counts in this sum but not in the other deductions, which
    // stay at 100.
    EXPECT_EQ(row->GetKCJJCHJ(), A("5100"));
    EXPECT_EQ(row->GetQTJE(), A("100"));
    row->Calc("SAVETYPE=IMPORT_EXCEL;");
    EXPECT_EQ(row->GetMSSD(), A("300000"));  // three annual average wages
    EXPECT_EQ(row->Verify(""), 0) << row->GetErrorMsg();
    // The income of 400000 leaves room, so it is the limit of three average wages that stops this
    // amount.
    row->SetMSSD(A("300000.01"));
    row->Verify("");
    EXPECT_THAT(Messages(row.get()), ElementsAre("Error|MSSD|免税收入不能大于本地年平均工资的3倍"));

    auto small = Row<TKWO_YKYJ_TaxItemJCLDHTYCXBC>("0108", "20000");
    small->Calc("SAVETYPE=UPDATE;");
    // An update leaves the exempt income alone. The import below fills it with the smaller of
    // income and limit, here the whole 20000.
    EXPECT_EQ(small->GetMSSD(), Amount());
    small->Calc("SAVETYPE=IMPORT_EXCEL;");
    EXPECT_EQ(small->GetMSSD(), A("20000"));
}

TEST_F(ItemsTest, EarlyRetirementSpreadsItsDeductionOverTheYears) {
    auto row = Row<TKWO_YKYJ_TaxItemTQTX>("0111", "300000");
    row->SetYearNum(3);
    row->Calc("");
    // Twelve times 5000 is 60000 a year, and three years make 180000. The row and its record must
    // show the same amount.
    EXPECT_EQ(row->GetJCFY(), A("180000"));
    EXPECT_EQ(row->GetBQQTKC()->GetJCFY(), A("180000"));
    EXPECT_EQ(row->Verify(""), 0);
    // Calc is not run again, so the deduction is still that of three years; the check reports the
    // number of years alone.
    row->SetYearNum(100);
    row->Verify("");
    EXPECT_THAT(Messages(row.get()), ElementsAre("Error|YEARNUM|分摊年度数不能大于99"));
    row->SetYearNum(0);
    row->Verify("");
    EXPECT_THAT(Messages(row.get()), ElementsAre("Error|YEARNUM|分摊年度数不能小于等于0"));

    Ref<TKWO_YKYJ_TaxItemTQTX> copy(new TKWO_YKYJ_TaxItemTQTX);
    // Two years give 2 x 60000 = 120000. Calc has to run before the copy, or the record would
    // still hold the 180000 of three years.
    row->SetYearNum(2);
    row->Calc("");
    copy->AssignFrom(row.get());
    EXPECT_EQ(copy->GetYearNum(), 2);
    EXPECT_EQ(copy->GetBQQTKC()->GetJCFY(), A("120000"));
}

}  // namespace
}  // namespace ykyj_test
