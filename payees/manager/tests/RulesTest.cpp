/*
 * Checks the rules a payee record must meet, from the functions that judge a single value up to
 * the whole record. The first tests call free functions on identity numbers, special characters
 * and nationality codes. The tests on PayeeTest then build a record, alter it and read the outcome
 * in up to three places: the result of Verify (0 or -1), the message in the error info and the
 * name of the property at fault. The table-driven tests print the case's input or label on
 * failure, so that one broken rule can be told from its neighbours.
 */
#include <gtest/gtest.h>

#include <functional>

#include "payees/manager/IdCardNumber.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/PayeeCodes.h"
#include "payees/manager/SpecialChars.h"
#include "payees/manager/tests/PayeeFixture.h"

namespace payee_test {
namespace {

using kwo::DateTime;

DateTime Day(int y, int m, int d) {
    // The result is dereferenced without a check, so pass only dates that exist.
    return *DateTime::FromParts(y, m, d);
}

// A number whose check character is X, written with a small x.
std::string SmallXNumber() {
    // The loop has no upper bound: it tries sequence numbers from 0 until one yields X. The first
    // 17 characters are kept and only the check character changes case, so the number stays right
    // in every other way.
    for (int seq = 0;; ++seq)
        if (std::string n = IdNumber("19851120", seq); n.back() == 'X')
            return n.substr(0, 17) + "x";
}

TEST(IdCardNumber, RulesOfTheNumber) {
    const std::string valid = IdNumber("19900307", 123);
    std::string wrongCheck = valid;
    // Any last character but '0' becomes '0', and '0' becomes '1'. The result always differs from
    // the right check character and is still a digit, so only the check rule can object.
    wrongCheck.back() = wrongCheck.back() == '0' ? '1' : '0';
    struct Case {
        std::string number;
        std::string message;  // empty: valid
    } cases[] = {
        {valid, ""},
        {IdNumber("20000229", 1), ""},
        {IdNumber("19000229", 1), "身份证号码无效:日期无效,不能为零或超出当月最大值(29)"},
        {IdNumber("19900431", 1), "身份证号码无效:日期无效,不能为零或超出当月最大值(31)"},
        {IdNumber("19900100", 1), "身份证号码无效:日期无效,不能为零或超出当月最大值(00)"},
        {IdNumber("19901301", 1), "身份证号码无效:月份必须在01-12之间(13)"},
        {IdNumber("17900101", 1), "身份证号码无效:18位证号的年份前两位必须在18-20之间(17)"},
        {wrongCheck, "身份证号码无效:校验位错误(" + wrongCheck.substr(17) + ")"},
        {SmallXNumber(), ""},
        {"11010519900101A23X", "身份证号码无效:18位证号只能由数字和末位的X组成(11010519900101A23X)"},
        {"1101051990010", "居民身份证的证件号码只能为15位或18位。"},
        {"110105900307123", ""},
        {"110105000229123", "身份证号码无效:日期无效,不能为零或超出当月最大值(29)"},
        {"11010590030712X", "身份证号码无效:15位证号只能由数字组成(11010590030712X)"},
    };
    // The value in brackets is the part that was refused: day 29, month 13, century 17 or the
    // whole number. 1900 was no leap year but 2000 was, hence the two results for 0229. A 15-digit
    // number has a two-digit year, and 00 with 0229 is refused, so it is not read as 2000.
    for (const Case& c : cases)
        EXPECT_EQ(kwo::CheckIdCardNumber(c.number), c.message) << c.number;
}

// The sequence number decides the sex: odd gives "1" (123, 7), even gives "2" (124). In the
// 15-digit number these are the last three digits, as no check character follows them.
TEST(IdCardNumber, SexAndBirthDateFromTheNumber) {
    struct Case {
        std::string number;
        std::string sex;
        DateTime birth;
    } cases[] = {
        {IdNumber("19900307", 123), "1", Day(1990, 3, 7)},
        {IdNumber("19900307", 124), "2", Day(1990, 3, 7)},
        {IdNumber("20000229", 7), "1", Day(2000, 2, 29)},
        {"110105900307124", "2", Day(1990, 3, 7)},
    };
    for (const Case& c : cases) {
        auto info = kwo::ReadIdCardNumber(c.number);
        // Must be ASSERT: with EXPECT the test would go on and dereference an empty result.
        ASSERT_TRUE(info) << c.number;
        EXPECT_EQ(info->sex, c.sex) << c.number;
        EXPECT_EQ(info->birthDate, c.birth) << c.number;
    }
    // A number that breaks the rules yields nothing at all, not a partly filled result.
    EXPECT_FALSE(kwo::ReadIdCardNumber(IdNumber("19000229", 1)));
}

TEST(SpecialChars, TableAndHint) {
    EXPECT_TRUE(kwo::HasSpecialChar("A~B"));
    // The full-width sign and the ellipsis are refused although the hint does not list them: it
    // names ten characters and ends in 等, so the table is wider than the hint.
    EXPECT_TRUE(kwo::HasSpecialChar("＠"));
    EXPECT_TRUE(kwo::HasSpecialChar("…"));
    EXPECT_FALSE(kwo::HasSpecialChar("A-B"));
    EXPECT_FALSE(kwo::HasSpecialChar("A_B"));
    EXPECT_FALSE(kwo::HasSpecialChar(""));
    const std::string hint = kwo::GetSpecialCharsHint();
    EXPECT_EQ(hint, "'~','?','!','@','#','$','%','^','&','*'等");
}

// The first argument is the document kind, the second the nationality. 210 and 237 are tried with
// the nationalities 344 and 446, which 201 and 233 do not accept from the same list.
TEST(PayeeCodes, NationalityAgainstDocumentKind) {
    using kwo::payee_codes::NationalityFits;
    EXPECT_TRUE(NationalityFits("201", "156"));
    EXPECT_FALSE(NationalityFits("201", "344"));
    EXPECT_TRUE(NationalityFits("213", "158"));
    EXPECT_FALSE(NationalityFits("238", "156"));
    EXPECT_TRUE(NationalityFits("210", "344"));
    EXPECT_TRUE(NationalityFits("237", "446"));
    EXPECT_FALSE(NationalityFits("210", "156"));
    EXPECT_TRUE(NationalityFits("208", "840"));
    for (const char* gj : {"156", "344", "446", "158"})
        EXPECT_FALSE(NationalityFits("233", gj)) << gj;
    EXPECT_TRUE(NationalityFits("239", "156"));
    // An empty nationality does not fit, even for kind 239, which does accept 156.
    EXPECT_FALSE(NationalityFits("239", ""));
}

using Change = std::function<void(kwo::INsrItem&)>;

// Turns the fixture's valid resident record into a valid foreign one, which the case "foreigner
// valid" proves. It overwrites kind, number, nationality, sex and dates, so a case must call it
// first and make its own change afterwards, or the change is lost.
void Foreigner(kwo::INsrItem& p) {
    p.SetZZLX("208");
    p.SetZZHM("E12345678");
    p.SetGJ("840");
    p.SetXB("1");
    p.SetCSNY(Day(1985, 5, 5));
    p.SetCSD("840");
    p.SetSCRJSJ(Day(2020, 1, 1));
    p.SetYJLJSJ(Day(2025, 12, 31));
}

// Every case changes a payee that is otherwise valid, so the first message reported belongs to the
// rule under test. An empty message stands for a pass and then goes with an empty property name.
TEST_F(PayeeTest, RecordRulesAndTheirMessages) {
    struct Case {
        const char* what;
        Change change;
        std::string message;  // empty: passes
        std::string prop;
    } cases[] = {
        {"valid", [](auto&) {}, "", ""},
        {"no name", [](auto& p) { p.SetXM(" "); }, "人员[姓名]未填写。", "XM"},
        {"no kind", [](auto& p) { p.SetZZLX(""); }, "人员[证照类型]未填写。", "ZZLX"},
        {"reserved kind", [](auto& p) { p.SetZZLX("99"); }, "人员[证照类型]不正确。", "ZZLX"},
        {"no number", [](auto& p) { p.SetZZHM(""); }, "人员[证照号码]未填写。", "ZZHM"},
        {"special char",
         [](auto& p) {
             Foreigner(p);
             p.SetZZHM("E123~45");
         },
         "人员[证照号码]不能包含特殊字符" + kwo::GetSpecialCharsHint() + "。", "ZZHM"},
        {"31 bytes",
         [](auto& p) {
             Foreigner(p);
             // One more than the limit of 30.
             p.SetZZHM(std::string(31, 'A'));
         },
         "人员[证照号码]长度不能超过30位。", "ZZHM"},
        {"1900-02-29", [](auto& p) { p.SetZZHM(IdNumber("19000229", 5)); },
         "身份证号码无效:日期无效,不能为零或超出当月最大值(29)", "ZZHM"},
        {"resident card of Hong Kong", [](auto& p) { p.SetGJ("344"); },
         "人员[国籍(地区)]与[证照类型]不匹配，请确认。", "GJ"},
        {"passport of China",
         [](auto& p) {
             Foreigner(p);
             p.SetGJ("156");
         },
         "人员[国籍(地区)]与[证照类型]不匹配，请确认。", "GJ"},
        {"Hong Kong pass",
         [](auto& p) {
             Foreigner(p);
             p.SetZZLX("210");
             p.SetZZHM("H12345678");
             p.SetGJ("344");
         },
         "", ""},
        {"sex against number", [](auto& p) { p.SetXB("2"); }, "人员[性别]与居民身份证号码不一致。", "XB"},
        {"birth against number", [](auto& p) { p.SetCSNY(Day(1990, 3, 8)); },
         "人员[出生日期]与居民身份证号码不一致。", "CSNY"},
        {"born today",
         [](auto& p) {
             Foreigner(p);
             // The border of the rule: today itself is already too late.
             p.SetCSNY(DateTime::Today());
         },
         "人员[出生日期]不能大于等于今天。", "CSNY"},
        {"no employment type", [](auto& p) { p.SetSFGY(0); }, "请选择[任职受雇从业类型]。", "SFGY"},
        {"employee without start", [](auto& p) { p.SetRZSGRQ(DateTime::NoDate()); },
         "人员[任职受雇从业日期]未填写。", "RZSGRQ"},
        {"other without start or phone",
         [](auto& p) {
             // With type 29 neither the start date nor the phone is required, while the cases for
             // the default type fail on either one.
             p.SetSFGY(29);
             p.SetRZSGRQ(DateTime::NoDate());
             p.SetLXDH("");
         },
         "", ""},
        {"start before birth", [](auto& p) { p.SetRZSGRQ(Day(1989, 1, 1)); },
         "人员[任职受雇从业日期]不能早于[出生日期]。", "RZSGRQ"},
        {"abnormal without leaving", [](auto& p) { p.SetNSRZT(1); }, "人员[离职日期]未填写。", "LZRQ"},
        {"leaving before start", [](auto& p) { p.SetLZRQ(Day(2019, 12, 31)); },
         "人员[离职日期]不能早于[任职受雇从业日期]。", "LZRQ"},
        {"employee without phone", [](auto& p) { p.SetLXDH(""); }, "请填写人员正确的11位电话号码。", "LXDH"},
        {"ten-digit phone", [](auto& p) { p.SetLXDH("1380013800"); }, "请填写人员正确的11位电话号码。",
         "LXDH"},
        {"disabled without certificate", [](auto& p) { p.SetSFCJ(1); }, "人员[残疾证号]未填写。", "CJZH"},
        {"bad e-mail", [](auto& p) { p.SetDZYX("zhang.example.com"); }, "人员[电子邮箱]格式不正确。", "DZYX"},
        {"ratio above 100", [](auto& p) { p.SetGRTZBL(kwo::Amount::FromYuan(101)); },
         "人员[个人投资比例]必须在0至100之间。", "GRTZBL"},
        {"foreigner valid", Foreigner, "", ""},
        {"foreigner without birth country",
         [](auto& p) {
             Foreigner(p);
             p.SetCSD("");
         },
         "人员[出生国家(地区)]未正确选择，请修改！", "CSD"},
        {"foreign employee without entry",
         [](auto& p) {
             Foreigner(p);
             p.SetSCRJSJ(DateTime::NoDate());
         },
         "境外雇员的[首次入境时间]不能为空。", "SCRJSJ"},
        {"departure before entry",
         [](auto& p) {
             Foreigner(p);
             p.SetYJLJSJ(Day(2019, 12, 31));
         },
         "人员[预计离境时间]必须大于[首次入境时间]。", "YJLJSJ"},
        {"equal entry and departure",
         [](auto& p) {
             Foreigner(p);
             // Equal dates pass; the case above, one day earlier, is refused.
             p.SetYJLJSJ(Day(2020, 1, 1));
         },
         "", ""},
    };
    for (const Case& c : cases) {
        // A new record for each case, so no change leaks into the next. The number encodes
        // 1990-03-07 and, through the odd 123, sex "1"; setting sex "2" or March 8 therefore
        // contradicts it.
        auto p = Payee("张三", IdNumber("19900307", 123));
        c.change(*p);
        const int result = p->Verify("SAVETYPE=INSERT;");
        EXPECT_EQ(result, c.message.empty() ? 0 : -1) << c.what;
        EXPECT_EQ(p->GetErrorInfo()->GetErrorMsg(), c.message) << c.what;
        EXPECT_EQ(p->GetErrorPropName(), c.prop) << c.what;
    }
}

// The record has two faults, an empty name and a short phone. Naming ZZHM passes over both, naming
// LXDH finds the phone, and a check without parameters reports the name first.
TEST_F(PayeeTest, FieldCheckLooksAtOneProperty) {
    auto p = Payee("", IdNumber("19900307", 123));
    p->SetLXDH("123");
    EXPECT_EQ(p->Verify("VERIFY_PROP=ZZHM;"), 0);
    EXPECT_EQ(p->Verify("VERIFY_PROP=LXDH;"), -1);
    EXPECT_EQ(p->GetErrorInfo()->GetErrorMsg(), "请填写人员正确的11位电话号码。");
    EXPECT_EQ(p->Verify(""), -1);
    EXPECT_EQ(p->GetErrorPropName(), "XM");
}

TEST_F(PayeeTest, IdentityCheckOfARelatedPerson) {
    auto p = manager_->NewNsrItem();
    p->SetXM("李四");
    p->SetZZHM(IdNumber("20150601", 42));
    // A new record has no birth date, so the record is told to take what the number encodes before
    // it is checked.
    p->DeriveFromProp("ZZHM");
    p->SetSFGY(0);
    // State 1 lets the record pass without employment type or phone; back at 0, the same record
    // fails.
    p->SetCheckState(1);
    EXPECT_EQ(p->Verify(""), 0) << p->GetErrorInfo()->GetErrorMsg();
    p->SetCheckState(0);
    EXPECT_EQ(p->Verify(""), -1);
}

TEST_F(PayeeTest, NewRecordDefaultsAndDerivation) {
    auto p = manager_->NewNsrItem();
    EXPECT_EQ(p->GetZZLX(), "201");
    EXPECT_EQ(p->GetGJ(), "156");
    EXPECT_EQ(p->GetSFGY(), 10);
    EXPECT_TRUE(p->GetCSNY().IsNoDate());
    p->SetZZHM(IdNumber("19791231", 2));
    EXPECT_TRUE(p->RefreshByProp("ZZHM"));
    EXPECT_EQ(p->GetCSRQ(), Day(1979, 12, 31));
    EXPECT_EQ(p->GetXB(), "2");
    p->SetZZLX("208");
    // Kind 208 is no resident card, so nothing is derived from its number and the call returns
    // false.
    EXPECT_FALSE(p->DeriveFromProp("ZZHM"));
    EXPECT_EQ(p->CheckGJForZZLX("201", "344"), -1);
    // Passes although the record itself now holds kind 208: the arguments are judged, not the
    // record's own fields.
    EXPECT_EQ(p->CheckGJForZZLX("213", "158"), 0);
}

}  // namespace
}  // namespace payee_test
