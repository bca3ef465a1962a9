// The feedback to a dispute as it is checked before sending: the person's name, the telephone, the
// answers of the lines, and the detail JSON built from them.

#include <gtest/gtest.h>

#include <vector>

#include "views/inboxscreens/DisputeCheck.h"

namespace {

using namespace kwo::inbox;

TEST(DisputeCheckTest, FeedbackNames) {
    struct Case {
        const char* name;
        const char* message;  // empty: passes
    };
    for (const Case& c : std::vector<Case>{
             {"张三", ""},
             {"阿卜杜·热合曼", ""},  // names joined by a middle dot
             {"张 三", "反馈人姓名中间不允许有空格，请修改。"},
             {"张\u3000三", "反馈人姓名中间不允许有空格，请修改。"},
             {"张A", "反馈人姓名中不允许包含数字、英文字母、特殊字符，请修改。"},
             {"张3", "反馈人姓名中不允许包含数字、英文字母、特殊字符，请修改。"},
             {"张\uFF21", "反馈人姓名中不允许包含数字、英文字母、特殊字符，请修改。"},  // full-width A
             {"张【三】", "反馈人姓名中不允许包含数字、英文字母、特殊字符，请修改。"},
             {"张", "反馈人姓名至少是两个汉字，请修改。"},
         }) {
        std::string message;
        EXPECT_EQ(CheckChineseXM(c.name, message), *c.message ? -1 : 0) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST(DisputeCheckTest, FeedbackTelephones) {
    for (const char* good : {"13812345678", "19912345678", "13812345678 "})
        EXPECT_TRUE(IsFeedbackMobile(good)) << good;
    for (const char* bad : {"12812345678", "1381234567", " 13812345678", "1381234567a", "138-1234567", ""})
        EXPECT_FALSE(IsFeedbackMobile(bad)) << bad;
}

DisputeFeedback Filled(const char* type) {
    DisputeFeedback f;
    f.typeCode = type;
    f.number = "ZYSS0001";
    f.note = "已核实";
    f.person = "李四";
    f.phone = "13812345678";
    return f;
}

TEST(DisputeCheckTest, TheChecksStopAtTheFirstMissingField) {
    struct Case {
        void (*change)(DisputeFeedback&);
        const char* message;
        DisputeField field;
    };
    for (const Case& c : std::vector<Case>{
             {[](DisputeFeedback& f) { f.note.clear(); }, "请输入反馈说明", DisputeField::Note},
             {[](DisputeFeedback& f) { f.person.clear(); }, "请输入反馈人", DisputeField::Person},
             {[](DisputeFeedback& f) { f.person = "Li"; },
              "反馈人姓名中不允许包含数字、英文字母、特殊字符，请修改。", DisputeField::Person},
             {[](DisputeFeedback& f) { f.phone.clear(); }, "请输入反馈人联系电话", DisputeField::Phone},
             {[](DisputeFeedback& f) { f.phone = "12812345678"; }, "请填写反馈人联系电话正确的11位手机号码",
              DisputeField::Phone},
         }) {
        DisputeFeedback f = Filled("10");
        c.change(f);
        std::string detail, message;
        DisputeField field = DisputeField::None;
        EXPECT_FALSE(CheckDisputeFeedback(f, detail, message, field)) << c.message;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(field, c.field);
    }
}

TEST(DisputeCheckTest, IncomeDisputesNeedEveryLineAnswered) {
    DisputeFeedback f = Filled("10");
    f.lines =
        ReadDisputeLines(R"([{"ssmxxh":"1","sdxmMc":"正常工资薪金","skssq":"2019-01","sre":"8000","yjse":"90",
                                   "sbrq":"2019-02-10","czbz":"true"},{"ssmxxh":"2","czbz":""}])");
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0].czbz, "Y");
    std::string detail, message;
    DisputeField field = DisputeField::None;
    EXPECT_FALSE(CheckDisputeFeedback(f, detail, message, field));
    EXPECT_EQ(message, "请选择是否存在该笔收入");
    f.lines[1].czbz = "N";
    ASSERT_TRUE(CheckDisputeFeedback(f, detail, message, field)) << message;
    EXPECT_EQ(
        detail,
        R"([{"ssmxxh":"1","sdxmMc":"正常工资薪金","skssq":"2019-01","sre":"8000","yjse":"90","sbrq":"2019-02-10","czbz":"Y"},)"
        R"({"ssmxxh":"2","sdxmMc":"","skssq":"","sre":"","yjse":"","sbrq":"","czbz":"N"}])");
    EXPECT_TRUE(ReadDisputeLines("not json").empty());
}

TEST(DisputeCheckTest, EmploymentDisputesAnswerInTheirDetail) {
    DisputeFeedback f = Filled("30");
    std::string detail, message;
    DisputeField field = DisputeField::None;
    EXPECT_FALSE(CheckDisputeFeedback(f, detail, message, field));
    EXPECT_EQ(message, "请选择目前是否在职");
    f.employed = 0;
    ASSERT_TRUE(CheckDisputeFeedback(f, detail, message, field));
    EXPECT_EQ(detail, R"([{"ssmxxh":"ZYSS0001","czbz":"N"}])");
    f.detailJson = R"([{"ssmxxh":"7","rzsgrq":"2019-01-01","czbz":""}])";
    f.employed = 1;
    ASSERT_TRUE(CheckDisputeFeedback(f, detail, message, field));
    EXPECT_EQ(detail, R"([{"ssmxxh":"7","rzsgrq":"2019-01-01","czbz":"Y"}])");

    // Other kinds are sent without looking at the buttons, and with no detail.
    DisputeFeedback other = Filled("20");
    ASSERT_TRUE(CheckDisputeFeedback(other, detail, message, field));
    EXPECT_EQ(detail, "");
}

}  // namespace
