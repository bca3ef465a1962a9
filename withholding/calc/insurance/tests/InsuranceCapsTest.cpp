// The caps of both schedules as the law gives them (through the shipped standards dictionary) and as a
// dictionary whose standards differ gives them: the schedules hold no figure of their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/calc/insurance/tests/InsuranceFixture.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_insurance_test {
namespace {

using namespace kwo;

constexpr const char* kCode = "2015ABCDEFGHIJKLA1";

// Yuan with at most two decimals as cents, and back.
int64_t Cents(const char* yuan) {
    return A(yuan).Units() / 100;
}
Amount Yuan(int64_t cents) {
    return Amount::FromUnits(cents * 100);
}

// The pension cap by a rate in percent and a monthly maximum in yuan: the rate of the income rounded
// half up to the cent, at most the maximum and at most the month's premiums.
Amount PensionCap(const char* income, const char* premiums, int64_t percent, int64_t maximum) {
    const int64_t share = (Cents(income) * percent + 50) / 100;
    return Yuan(std::min({share, maximum * 100, Cents(premiums)}));
}

// The health message of a policy row above the cap (written without trailing zeros).
std::string HealthAbove(const std::string& cap) {
    return "姓名：张P1  证照类型：居民身份证  证照号码：1101051980010P1 "
           "你填写的【商业健康保险费】超过上限[" +
           cap + "]元，请确认是否已正确填写？";
}

Ref<IKWO_YKYJ_SYJKBXSummaryItem> HealthGroup(INsrItem* payee, const char* total) {
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> s(new TKWO_YKYJ_SYJKBXSummaryItem);
    s->SetNsrItem(payee);
    s->SetBXHJ(A(total));
    s->GetSYJKBXItems()->Add(InsuranceTest::HealthRow(payee, kCode, total).get());
    return s;
}

struct PensionCase {
    const char* income;
    const char* premiums;
};

// Incomes at, around and far from the point where 6 % reaches 1,000 (16,666.67), and premiums below
// both.
constexpr PensionCase kPensionCases[] = {
    {"10000", "2000"}, {"20000", "2000"}, {"16666.67", "2000"}, {"16666.58", "2000"}, {"3333.33", "2000"},
    {"10000", "500"},  {"0", "2000"},     {"30000", "999.99"},  {"12345.67", "2000"}, {"8333.25", "2000"},
};

TEST_F(InsuranceTest, TheInsuranceCapsAreTheLawsSixPercentUpTo1000AndTwoHundredAMonth) {
    auto pension = Pension();
    EXPECT_EQ(pension->GetSyylbxSx(true, Amount(), Amount()), Yuan(100000));
    for (const PensionCase& c : kPensionCases)
        EXPECT_EQ(pension->GetSyylbxSx(false, A(c.income), A(c.premiums)),
                  PensionCap(c.income, c.premiums, 6, 1000))
            << c.income << " / " << c.premiums;
    // The examples of the law: 10,000 of income allows 600, 20,000 the whole 1,000.
    EXPECT_EQ(pension->GetSyylbxSx(false, A("10000"), A("2000")), A("600"));
    EXPECT_EQ(pension->GetSyylbxSx(false, A("20000"), A("2000")), A("1000"));

    // 2,400 a year, 200 a month.
    Ref<INsrItem> p = AddPayee("P1");
    auto health = Health();
    std::string message, field;
    EXPECT_EQ(health->VerifyObject(HealthRow(p.get(), kCode, "200").get(), message, false, field), 0)
        << message;
    EXPECT_EQ(health->VerifyObject(HealthRow(p.get(), kCode, "200.01").get(), message, false, field), 1);
    EXPECT_EQ(message, HealthAbove("200"));
    EXPECT_EQ(health->VerifyObject(HealthGroup(p.get(), "200.01").get(), field, false), 1);
    EXPECT_EQ(health->GetErrorInfo()->GetErrorMsg(), "当前月份商业保险之和超过200.00，请注意。");
}

// A dictionary whose standards differ from June (a rate of 8 %, at most 1,200; health at most 300) is
// what both schedules follow; a change from July leaves June at the law's figures.
TEST_F(InsuranceTest, TheInsuranceCapsFollowADictionaryWhoseStandardsDiffer) {
    Ref<INsrItem> p = AddPayee("P1");
    struct Change {
        const char* from;
        int64_t percent, maximum, health;
    };
    for (const Change& c : {Change{kMonth, 8, 1200, 300}, Change{"202407", 6, 1000, 200}}) {
        SCOPED_TRACE(c.from);
        Ref<TItemDictsTable> dicts(new TItemDictsTable);
        kwo_test::SetLawStandards(dicts.get());
        dicts->SetZHCSFrom("SYJKBXSX", c.from, A("300"));
        dicts->SetZHCSFrom("SYYLBXSX", c.from, A("1200"));
        dicts->SetZHCSFrom("SYYLBXBL", c.from, A("0.08"));
        SetItemDicts(dicts.get());

        auto pension = Pension();
        EXPECT_EQ(pension->GetSyylbxSx(true, Amount(), Amount()), Yuan(c.maximum * 100));
        for (const PensionCase& k : kPensionCases)
            EXPECT_EQ(pension->GetSyylbxSx(false, A(k.income), A(k.premiums)),
                      PensionCap(k.income, k.premiums, c.percent, c.maximum))
                << k.income << " / " << k.premiums;

        auto health = Health();
        const std::string cap = std::to_string(c.health);
        std::string message, field;
        EXPECT_EQ(health->VerifyObject(HealthRow(p.get(), kCode, (cap + ".00").c_str()).get(), message, false,
                                       field),
                  0)
            << message;
        EXPECT_EQ(health->VerifyObject(HealthRow(p.get(), kCode, (cap + ".01").c_str()).get(), message, false,
                                       field),
                  1);
        EXPECT_EQ(message, HealthAbove(cap));
        EXPECT_EQ(health->VerifyObject(HealthGroup(p.get(), (cap + ".00").c_str()).get(), field, false), 0)
            << health->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(health->VerifyObject(HealthGroup(p.get(), (cap + ".01").c_str()).get(), field, false), 1);
        EXPECT_EQ(health->GetErrorInfo()->GetErrorMsg(), "当前月份商业保险之和超过" + cap + ".00，请注意。");
    }
    SetItemDicts(nullptr);
}

}  // namespace
}  // namespace ykyj_insurance_test
