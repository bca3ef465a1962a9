/*
 * Pins the rules that the records enforce on their own, without a manager: the checks of a single
 * health or pension row, the defaults of a new row, and the fill states of groups and lists. The
 * row tests are tables of cases. Each case starts from a row that passes, changes it and expects
 * the exact field and message of the first check that fails, so the tables also fix the order of
 * the checks where two values are bad at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/calc/insurance/tests/InsuranceFixture.h"

namespace ykyj_insurance_test {
namespace {

using namespace kwo;

// Compared byte for byte with the row's message, so the uneven quotes and the mix of fullwidth and
// plain signs belong to the expected text.
constexpr const char* kForbidden =
    "税优识别码不能包含特殊字符'（','’','‘','<','>','&','\"','）','；','''等。";
constexpr const char* kBadRule = "税优识别码不符合规则，请修改。";

// A code needs 18 bytes in GBK, a year that is not before 2015 and, in these cases, a final 1.
// With 中 as two bytes, 4 + 2 + 13 makes 19 and is refused, while 4 + 2 + 12 makes 18 and passes;
// UTF-8 would count three bytes for it. The codes with a special character have the right length,
// so the character alone causes their refusal.
TEST_F(InsuranceTest, PolicyCodeRuleCountsGbkBytesAndRefusesSpecialCharacters) {
    struct Case {
        const char* code;
        const char* field;  // empty: valid
        const char* message;
    } cases[] = {
        {"2015ABCDEFGHIJKLM1", "", ""},
        {"2024ABCDEFGHIJKLM1", "", ""},
        {"2015ABCDEFGHIJKLM2", "SYSBM", kBadRule},
        {"2014ABCDEFGHIJKLM1", "SYSBM", kBadRule},
        {"2015ABCDEFGHIJKL1", "SYSBM", kBadRule},    // 17 bytes
        {"A015ABCDEFGHIJKLM1", "SYSBM", kBadRule},   // no year
        {"2015中BCDEFGHIJKLM1", "SYSBM", kBadRule},  // 18 characters, 19 bytes
        {"2015中CDEFGHIJKLM1", "", ""},              // a fullwidth character is two bytes
        {"2015ABCD<FGHIJKLM1", "SYSBM", kForbidden},
        {"2015（CDEFGHIJKLM1", "SYSBM", kForbidden},
        {"2015ABCD'FGHIJKLM1", "SYSBM", kForbidden},
        {"", "SYSBM", "税优识别码不能为空。"},
    };
    Ref<INsrItem> payee = AddPayee("P1");
    for (const Case& c : cases) {
        Ref<IKWO_YKYJ_SYJKBXItem> row = HealthRow(payee.get(), c.code, "100");
        // The dash shows whether Verify wrote anything: a valid row must leave the field as it
        // was, which an empty start value could not prove.
        std::string field = "-", message = "-";
        const int result = row->Verify(field, message, 0);
        if (*c.field == 0) {
            EXPECT_EQ(result, 0) << c.code << ": " << message;
            EXPECT_EQ(field, "-");
        } else {
            EXPECT_EQ(result, -1) << c.code;
            EXPECT_EQ(field, c.field) << c.code;
            EXPECT_EQ(message, c.message) << c.code;
        }
    }
}

// The bounds are tried on both sides: the annual premium may equal the maximum but not exceed it
// by 0.0001, and the monthly premium may equal the annual 2400 but not 2400.0001. Amounts are
// therefore compared at four decimals, not rounded to cents first.
TEST_F(InsuranceTest, HealthRowCheckRunsInItsOrder) {
    Ref<INsrItem> payee = AddPayee("P1");
    struct Case {
        const char* what;
        std::function<void(IKWO_YKYJ_SYJKBXItem*)> change;
        const char* field;
        const char* message;
    } cases[] = {
        {"no effective date before any amount",
         [](IKWO_YKYJ_SYJKBXItem* r) {
             // Date and annual premium are both bad here; the date must be the one reported.
             r->SetBDSXRQ(DateTime());
             r->SetNDBF(Amount());
         },
         "BDSXRQ", "保单生效日期不能为空，请补充。"},
        {"annual 0", [](IKWO_YKYJ_SYJKBXItem* r) { r->SetNDBF(Amount()); }, "NDBF",
         "项目[年度保费]不能小于等于0！"},
        {"annual negative", [](IKWO_YKYJ_SYJKBXItem* r) { r->SetNDBF(A("-1")); }, "NDBF",
         "项目[年度保费]不能小于等于0！"},
        {"annual above the bound",
         [](IKWO_YKYJ_SYJKBXItem* r) { r->SetNDBF(kMaxInsuranceAmount + A("0.0001")); }, "NDBF",
         "项目[年度保费]数据超过了最大范围，请检查！"},
        {"annual at the bound", [](IKWO_YKYJ_SYJKBXItem* r) { r->SetNDBF(kMaxInsuranceAmount); }, "", ""},
        {"monthly negative", [](IKWO_YKYJ_SYJKBXItem* r) { r->SetYDBF(A("-0.01")); }, "YDBF",
         "项目[月度保费]不能小于等于0！"},
        {"deduction 0", [](IKWO_YKYJ_SYJKBXItem* r) { r->SetBQKCJE(Amount()); }, "BQKCJE",
         "项目[本期扣除金额]不能小于等于0！"},
        {"monthly equal to annual", [](IKWO_YKYJ_SYJKBXItem* r) { r->SetYDBF(A("2400")); }, "", ""},
        {"monthly above annual", [](IKWO_YKYJ_SYJKBXItem* r) { r->SetYDBF(A("2400.0001")); }, "YDBF",
         "月度保费不能大于年度保费，请修改。"},
    };
    for (const Case& c : cases) {
        // A new row for each case keeps one change from leaking into the next.
        Ref<IKWO_YKYJ_SYJKBXItem> row = HealthRow(payee.get(), "2015ABCDEFGHIJKLM1", "100");
        c.change(row.get());
        std::string field, message;
        // An empty expected field marks a case that must pass, here and in the pension table.
        EXPECT_EQ(row->Verify(field, message, 0), *c.field ? -1 : 0) << c.what;
        EXPECT_EQ(field, c.field) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

// A zero monthly premium counts as not filled in and a negative one as below zero, so the two have
// different messages. The account may have 50 characters but not 51, and the check code must be
// exactly four digits.
TEST_F(InsuranceTest, PensionRowCheckRefusesEmptyAndNegativeAmounts) {
    Ref<INsrItem> payee = AddPayee("P1");
    struct Case {
        const char* what;
        std::function<void(IKWO_YKYJ_SYYLBXItem*)> change;
        const char* field;
        const char* message;
    } cases[] = {
        {"a new row with the month", [](IKWO_YKYJ_SYYLBXItem*) {}, "", ""},
        {"account of 50", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetSYYLZHBH(std::string(50, 'A')); }, "", ""},
        {"account of 51", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetSYYLZHBH(std::string(51, 'A')); }, "SYYLZHBH",
         "【税延养老账户编码】长度不能超过50。"},
        {"no account", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetSYYLZHBH(""); }, "SYYLZHBH",
         "【税延养老账户编码】不能为空。"},
        {"code of three", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetBSJYM("806"); }, "BSJYM",
         "【报税校验码】必须为四位数字。"},
        {"code of five", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetBSJYM("80641"); }, "BSJYM",
         "【报税校验码】必须为四位数字。"},
        {"code with a letter", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetBSJYM("80a4"); }, "BSJYM",
         "【报税校验码】必须为四位数字。"},
        {"monthly 0 before the deduction",
         [](IKWO_YKYJ_SYYLBXItem* r) {
             // Both amounts are zero, and the monthly premium is checked first.
             r->SetYDBF(Amount());
             r->SetBQKCJE(Amount());
         },
         "YDBF", "【月度保费】不能为空。"},
        {"monthly negative", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetYDBF(A("-1")); }, "YDBF",
         "【月度保费】不能小于零。"},
        {"deduction negative", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetBQKCJE(A("-0.01")); }, "BQKCJE",
         "【本期扣除金额】不能小于零。"},
        {"no first month", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetSBKCYF_Q(""); }, "SBKCYF_Q",
         "【申报扣除月份起】不能为空。"},
        {"month of five", [](IKWO_YKYJ_SYYLBXItem* r) { r->SetSBKCYF_Z("20196"); }, "SBKCYF_Z",
         "【申报扣除月份止】格式不正确，请填写格式如：201801"},
        {"six characters but no month",
         [](IKWO_YKYJ_SYYLBXItem* r) {
             // Both ends get the same text, so the comparison of first and last month cannot fail
             // and only the format check is tried.
             r->SetSBKCYF_Q("2019-1");
             r->SetSBKCYF_Z("2019-1");
         },
         "", ""},
        {"first after last",
         [](IKWO_YKYJ_SYYLBXItem* r) {
             // Both months are well formed; 201901 after 201801 breaks only the order.
             r->SetSBKCYF_Q("201901");
             r->SetSBKCYF_Z("201801");
         },
         "SBKCYF_Q", "【申报扣除月份起】不能大于【申报扣除月份止】。"},
    };
    for (const Case& c : cases) {
        Ref<IKWO_YKYJ_SYYLBXItem> row = PensionRow(payee.get(), "ACC1", "500");
        c.change(row.get());
        std::string field, message;
        EXPECT_EQ(row->Verify(field, message, 0), *c.field ? -1 : 0) << c.what;
        EXPECT_EQ(field, c.field) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
    // A new row takes its month, both ends of its deduction months and its agent from the current
    // globals, so these must be set before the row is created.
    Ref<IKWO_YKYJ_SYYLBXItem> fresh(new TKWO_YKYJ_SYYLBXItem);
    EXPECT_EQ(fresh->GetSDYF(), kMonth);
    EXPECT_EQ(fresh->GetSBKCYF_Q(), kMonth);
    EXPECT_EQ(fresh->GetSBKCYF_Z(), kMonth);
    EXPECT_EQ(fresh->GetKJYWRID(), kAgent);
}

// A group is 1 without rows, 2 when its rows add up to its total and 3 when they do not. A list is
// 4 when empty, 1 when no group is filled, 2 when its groups are filled and 3 when they are mixed.
TEST_F(InsuranceTest, FillStatesAndListStatesCompareExactly) {
    Ref<INsrItem> payee = AddPayee("P1");
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> list(new TKWO_YKYJ_SYJKBXSummaryItems);
    EXPECT_EQ(list->GetListState(), 4);
    EXPECT_EQ(list->CountWithItems(), 0);
    EXPECT_EQ(list->SumItemsBQKCJE(), Amount());

    Ref<IKWO_YKYJ_SYJKBXSummaryItem> empty(new TKWO_YKYJ_SYJKBXSummaryItem);
    empty->SetNsrItem(payee.get());
    EXPECT_EQ(empty->GetTXZT(), 1);
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> filled(new TKWO_YKYJ_SYJKBXSummaryItem);
    filled->SetNsrItem(payee.get());
    filled->SetBXHJ(A("150"));
    filled->GetSYJKBXItems()->Add(HealthRow(payee.get(), "2015ABCDEFGHIJKLM1", "100").get());
    filled->GetSYJKBXItems()->Add(HealthRow(payee.get(), "2015ABCDEFGHIJKLN1", "50").get());
    EXPECT_EQ(filled->GetTXZT(), 2);
    // The state is worked out when asked, from 100 + 50 against the total, so a difference of
    // 0.0001 already shows.
    filled->SetBXHJ(A("150.0001"));
    EXPECT_EQ(filled->GetTXZT(), 3);
    // Put back before the group joins the list, whose state depends on it.
    filled->SetBXHJ(A("150"));

    list->Add(empty.get());
    EXPECT_EQ(list->GetListState(), 1);
    list->Add(filled.get());
    EXPECT_EQ(list->GetListState(), 3);
    EXPECT_EQ(list->CountWithItems(), 1);
    EXPECT_EQ(list->SumItemsBQKCJE(), A("150"));
    // Removing the empty group leaves the filled one alone, which turns the mixed state 3 into 2.
    list->Delete(0);
    EXPECT_EQ(list->GetListState(), 2);
    // Find hands out the object that was added, not a copy. The id must match exactly, including
    // case and trailing blanks.
    EXPECT_EQ(list->Find("P1").get(), filled.get());
    EXPECT_FALSE(list->Find("p1"));
    EXPECT_FALSE(list->Find("P1 "));

    // A copy holds its own rows on the same payee.
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> copy(new TKWO_YKYJ_SYJKBXSummaryItem);
    copy->Assign(filled.get());
    ASSERT_EQ(copy->GetSYJKBXItems()->GetCount(), 2);
    copy->GetSYJKBXItems()->GetSYJKBXItem(0)->SetBQKCJE(A("1"));
    EXPECT_EQ(filled->GetSYJKBXItems()->GetSYJKBXItem(0)->GetBQKCJE(), A("100"));
    EXPECT_EQ(copy->GetSYJKBXItems()->GetSYJKBXItem(0)->GetNsrItem().get(), payee.get());
    // The total is copied as a value and does not follow the rows, which now add up to 1 + 50 =
    // 51.
    EXPECT_EQ(copy->GetBXHJ(), A("150"));
}

}  // namespace
}  // namespace ykyj_insurance_test
