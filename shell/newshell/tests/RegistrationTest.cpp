// The registration step's checks per variant, the variant an installation shows, and the step flow as
// it is drawn.

#include <gtest/gtest.h>

#include <QImage>

#include "shell/newshell/ProcedureFlow.h"
#include "shell/newshell/RegistrationChecks.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using namespace kwo::shell;

// The code is compared whole, not by its beginning: 31 and 3100 choose area 31, while 3101 and
// 310000 fall back to the standard variant. The declaration-password setting outranks the area, as
// the last case shows with 3100.
TEST(Registration, TheVariantFollowsTheSettingAndTheWholeAreaCode) {
    struct Case {
        bool sbmm;
        const char* area;
        BaseInfoVariant variant;
    } cases[] = {
        {false, "3100", BaseInfoVariant::Area31},     {false, "31", BaseInfoVariant::Area31},
        {false, "310000", BaseInfoVariant::Standard}, {false, "3101", BaseInfoVariant::Standard},
        {false, "33", BaseInfoVariant::Area33},       {false, "3300", BaseInfoVariant::Area33},
        {false, "", BaseInfoVariant::Standard},       {true, "3100", BaseInfoVariant::DeclarationPassword},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseBaseInfoVariant(c.sbmm, c.area), c.variant) << c.area << c.sbmm;
}

TEST(Registration, BaseInformationChecks) {
    // Exactly 20 characters, the longest number allowed; one more is refused. The check character
    // is not looked at here, since that rule applies to numbers of 18 characters.
    const std::string id20 = "91310000MA1FL0AB2112";
    // 101 characters are refused as more than 200, so a Chinese character counts for more than
    // one.
    std::string chinese;
    for (int i = 0; i < 101; ++i)
        chinese += "企";
    // The first flag is true for the network way and false for media, which also needs a name. For
    // 91350100M000100Y43 the weighted sum of the first 17 characters is 1640, which leaves 28
    // modulo 31, and 31 - 28 gives the check character 3; an ending of 44 is therefore refused.
    // The identity number has the sum 116, which leaves 6 modulo 11 and calls for a final 6.
    struct Case {
        BaseInfoVariant variant;
        BaseInfoInput input;
        const char* message;  // empty: passes
        const char* field;
    } cases[] = {
        {BaseInfoVariant::Standard, {true, false, id20, id20, "", "", ""}, "", ""},
        {BaseInfoVariant::Standard,
         {true, false, id20 + "3", id20 + "3", "", "", ""},
         "您输入的纳税人识别号长度不能大于20位。",
         "edtNSRSBH"},
        {BaseInfoVariant::Standard,
         {true, false, "9131-0000", "9131-0000", "", "", ""},
         "您输入的纳税人识别号格式不正确，只允许输入数字或字母。",
         "edtNSRSBH"},
        {BaseInfoVariant::Standard, {true, false, " ", "", "", "", ""}, "请输入纳税人识别号。", "edtNSRSBH"},
        {BaseInfoVariant::Standard,
         {true, false, id20, id20 + "X", "", "", ""},
         "您两次输入的纳税人识别号不一致，请重新输入。",
         "edtQRNSRSBH"},
        // Blanks are trimmed for the form but counted for the length.
        {BaseInfoVariant::Standard, {true, false, " 9131000", "9131000", "", "", ""}, "", ""},
        {BaseInfoVariant::Standard,
         {true, false, " " + id20, id20, "", "", ""},
         "您输入的纳税人识别号长度不能大于20位。",
         "edtNSRSBH"},
        {BaseInfoVariant::Standard,
         {false, false, id20, id20, chinese, "", ""},
         "您输入的纳税人名称已大于200位。",
         "edtKJYWRMC"},
        {BaseInfoVariant::Standard,
         {false, false, id20, id20, " ", "", ""},
         "请输入纳税人名称。",
         "edtKJYWRMC"},
        {BaseInfoVariant::Standard, {false, false, id20, id20, "上海测试科技有限公司", "", ""}, "", ""},
        // Eighteen characters: a unified social credit code with its check character, in either case, or
        // an identity number with its own check.
        {BaseInfoVariant::Standard,
         {true, false, "91350100M000100Y43", "91350100M000100Y43", "", "", ""},
         "",
         ""},
        {BaseInfoVariant::Standard,
         {true, false, "91350100m000100y43", "91350100m000100y43", "", "", ""},
         "",
         ""},
        {BaseInfoVariant::Standard,
         {true, false, "110105198001010016", "110105198001010016", "", "", ""},
         "",
         ""},
        {BaseInfoVariant::Standard,
         {true, false, "91350100M000100Y44", "91350100M000100Y44", "", "", ""},
         "您输入的纳税人识别号（统一社会信用代码）校验位不正确，请核对后重新输入。",
         "edtNSRSBH"},
        {BaseInfoVariant::Standard,
         {true, false, "91350100M000I00Y43", "91350100M000I00Y43", "", "", ""},
         "您输入的纳税人识别号（统一社会信用代码）校验位不正确，请核对后重新输入。",
         "edtNSRSBH"},
        {BaseInfoVariant::DeclarationPassword,
         {true, false, "91350100M000100Y34", "", "", "Ab123456", ""},
         "您输入的纳税人识别号（统一社会信用代码）校验位不正确，请核对后重新输入。",
         "edtNSRSBH"},
        {BaseInfoVariant::Area31,
         {false, false, "31010100000000W", "31010100000000W", "上海某外建项目", "", ""},
         "外建企业请输入14位项目编号即可，请重新输入。",
         "edtKJYWRBM"},
        {BaseInfoVariant::Area31,
         {false, false, "31010100000000w", "31010100000000w", "上海某外建项目", "", ""},
         "外建企业请输入14位项目编号即可，请重新输入。",
         "edtKJYWRBM"},
        {BaseInfoVariant::Area31,
         {false, false, "31010100000000X", "31010100000000X", "上海某公司", "", ""},
         "",
         ""},
        {BaseInfoVariant::Area31,
         {false, false, "310101000000000W", "310101000000000W", "上海某公司", "", ""},
         "",
         ""},
        {BaseInfoVariant::Area31,
         {true, true, "310101000000000", "", "", "", ""},
         "请输入网上报税账号。",
         "edtDZBSZHH"},
        {BaseInfoVariant::Area31,
         {true, true, "310101000000000", "", "", "", "310101000000000-1"},
         "请输入私钥密码。",
         "edtPrivateKey"},
        {BaseInfoVariant::DeclarationPassword,
         {true, false, id20, "", "", "请输入申报密码", ""},
         "请输入申报密码。",
         "edtSBMM"},
        {BaseInfoVariant::DeclarationPassword,
         {true, false, "请输入纳税人识别号", "", "", "Ab123456", ""},
         "请输入纳税人识别号。",
         "edtNSRSBH"},
        {BaseInfoVariant::DeclarationPassword, {true, false, id20, "", "", "Ab123456", ""}, "", ""},
        {BaseInfoVariant::Area33,
         {true, false, "", "", "", "", "请输入浙江网税系统用户名"},
         "请输入网税系统用户名。",
         "edtName"},
        {BaseInfoVariant::Area33,
         {true, false, "", "", "", "", "hz-user"},
         "请输入网税系统用户密码。",
         "edtPassWord"},
        {BaseInfoVariant::Area33, {true, false, "", "", "", "secret", "hz-user"}, "", ""},
    };
    for (const Case& c : cases) {
        // CheckBaseInfo reports one failure, and an empty message with an empty field means the
        // input passed. An edit's own prompt text, such as 请输入申报密码, counts as nothing typed.
        CheckFailure failure = CheckBaseInfo(c.variant, c.input);
        EXPECT_EQ(failure.message, c.message) << c.input.taxNo << "/" << c.input.account;
        EXPECT_EQ(failure.field, c.field) << c.input.taxNo;
    }
    EXPECT_EQ(TaxNoOfAccount("310101000000000-1"), "310101000000000");
    // An account without a dash is taken whole as the number.
    EXPECT_EQ(TaxNoOfAccount("310101000000000"), "310101000000000");
}

// The cast drops fractions, so a position is read from the pixel that contains it.
QColor At(const QImage& image, double x, double y) {
    return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
}

TEST(Registration, TheStepFlowIsCentredAndLightsTheCurrentStep) {
    // The flow is a lead-in of 50, a step every 160, a circle of 60 and a lead-out of 50. Five
    // steps take 50 + 4 * 160 + 60 + 50 = 800, which leaves (864 - 800) / 2 = 32 on each side.
    // Four steps take 640 and leave 112.
    EXPECT_EQ(TProcedureFlow(5, {}).StartX(864), 32);
    EXPECT_EQ(TProcedureFlow(4, {}).StartX(864), 112);

    const QStringList captions{"录入单位信息", "获取办税信息", "备案办税人员信息", "启用登录密码",
                               "设置数据自动备份"};
    TProcedureFlow flow(5, captions);
    auto draw = [&](int step) {
        // A new QImage has undefined pixels, so comparing two drawings relies on LocateFlow
        // painting the whole area.
        QImage image(864, 104, QImage::Format_RGB32);
        flow.LocateFlow(image, step);
        return image;
    };
    // Steps outside the range are drawn as the nearest real one: 0 as step 1, and 9 as step 5.
    EXPECT_EQ(draw(0), draw(1));
    EXPECT_EQ(draw(9), draw(5));

    const double x0 = flow.StartX(864), y = 43;
    const double leadIn = x0 + 25;
    // With x0 = 32 the first ring is sampled at x = 84, two pixels inside its left edge, and the
    // fifth at 724.
    auto ring = [&](int i) { return x0 + 50 + (i - 1) * 160 + 2; };             // inside the i-th ring
    // Half of the 100 pixels between two circles: connector 1 is sampled at x = 192 and connector
    // 4 at 672.
    auto connector = [&](int i) { return x0 + 50 + (i - 1) * 160 + 60 + 50; };  // after the i-th circle
    const double leadOut = x0 + 50 + 4 * 160 + 60 + 25;
    // A step lights the lines that touch it on either side. Step 1 has the lead-in and the first
    // connector, step 5 the last connector and the lead-out. Step 3 touches none of the four lines
    // sampled here.
    struct Case {
        int step;
        bool leadIn, firstConnector, lastConnector, leadOut;
    } cases[] = {{1, true, true, false, false},
                 {2, false, true, false, false},
                 {3, false, false, false, false},
                 {4, false, false, true, false},
                 {5, false, false, true, true}};
    for (const Case& c : cases) {
        QImage image = draw(c.step);
        auto line = [](bool active) {
            return active ? TProcedureFlow::ActiveLineColor() : TProcedureFlow::LineColor();
        };
        EXPECT_EQ(At(image, leadIn, y), line(c.leadIn)) << c.step;
        EXPECT_EQ(At(image, connector(1), y), line(c.firstConnector)) << c.step;
        EXPECT_EQ(At(image, connector(4), y), line(c.lastConnector)) << c.step;
        EXPECT_EQ(At(image, leadOut, y), line(c.leadOut)) << c.step;
        // All five rings are checked at each step, so a ring left lit from an earlier step would
        // show up.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(At(image, ring(i), y),
                      i == c.step ? TProcedureFlow::ActiveStepColor() : TProcedureFlow::StepColor())
                << c.step << " ring " << i;
    }
    draw(2).save(kwo::ui::testing::ScreenshotFolder() + QStringLiteral("/shell_registration_flow.png"));
}

}  // namespace
