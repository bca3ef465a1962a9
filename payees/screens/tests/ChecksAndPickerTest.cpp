// The text checks of payee input, and the cascading picker as a person uses it.

#include <gtest/gtest.h>

#include <QTest>

#include "payees/manager/IdCardNumber.h"
#include "payees/manager/SpecialChars.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/VertListControl.h"

namespace payeescreens_test {
namespace {

using namespace kwo::payeescreens;

TEST(PayeeTextChecks, SpecialAndChineseCharactersAsTheChecksCountThem) {
    struct Case {
        const char* text;
        bool special;
        bool chinese;
    };
    const Case cases[] = {
        {"A~B", true, false},    {"＠", true, false},
        {"…", true, false},      {"A-B", false, false},
        {"A_B", false, false},   {"张三", false, true},
        {"Li Si", false, false}, {"\xE9\xBF\xA6", false, false},
        {"", false, false},      {"\xE4\xB8\x80", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kwo::HasSpecialChar(c.text), c.special);
        EXPECT_EQ(CheckExistHZ(std::string(c.text)), c.chinese);
    }
    // The hint lists printable characters only.
    EXPECT_EQ(kwo::GetSpecialCharsHint().find('\x7f'), std::string::npos);
    EXPECT_EQ(FormatChoiceList(QStringLiteral("  ")), QStringLiteral("－请选择－"));
    EXPECT_EQ(FormatChoiceList(QStringLiteral("是\r\n否")), QStringLiteral("－请选择－\r\n是\r\n否"));
    EXPECT_EQ(GbkLength("张三AB"), 6);
    EXPECT_TRUE(IsAlphaNumeric("AB12"));
    EXPECT_FALSE(IsAlphaNumeric("AB-12"));
    EXPECT_EQ(kwo::ConvertIdNo15To18("110105900307001"),
              "11010519900307001" + std::string(1, kwo::IdCardCheckChar("11010519900307001")));
    EXPECT_EQ(kwo::ConvertIdNo15To18("ABC"), "ABC");
}

class PickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_.resize(400, 200);
        picker_ = new kwo::ui::TVertListControl(&host_);
        picker_->setGeometry(20, 20, 300, 32);
        picker_->SetDefaultText(QStringLiteral("－请选择－"));
        picker_->OnBlankClick = [](kwo::ui::TVertListControl*, QString& list) {
            list = QStringLiteral("北京市\r\n上海市");
        };
        host_.show();
    }
    QWidget host_;
    kwo::ui::TVertListControl* picker_;
};

TEST_F(PickerTest, OneLevelCompletesWithOneChoiceAndShowsTheClearButton) {
    EXPECT_EQ(picker_->DisplayText(), QString());
    QTest::mouseClick(picker_, Qt::LeftButton, {}, QPoint(50, 16));
    ASSERT_TRUE(picker_->IsOpen());
    kwo::ui::testing::SaveScreenshot(*picker_->ListForm(), QStringLiteral("payees_picker_open"));
    auto* list = picker_->ListForm();
    const QString first = list->Entries(1).at(0);
    list->ClickEntry(1, list->Panels(1).at(0));
    QApplication::processEvents();
    EXPECT_EQ(picker_->ListName(1), first);
    EXPECT_FALSE(picker_->IsOpen());
    QTest::mouseClick(picker_, Qt::LeftButton, {}, QPoint(50, 16));  // active again: the clear button
    picker_->repaint();
    EXPECT_TRUE(picker_->HasChoice());
    EXPECT_TRUE(picker_->ClearButtonShown());
}

TEST_F(PickerTest, FourLevelsStoppedAfterTwoJoinTheNamesAndAShownValueStays) {
    picker_->OnListClick1 = [](kwo::ui::TVertListControl*, const QString&, QString& list) {
        list = QStringLiteral("市辖区");
    };
    picker_->OnListClick2 = [](kwo::ui::TVertListControl*, const QString&, const QString&, QString& list) {
        list = QString();
    };
    picker_->OnListClick3 = [](kwo::ui::TVertListControl*, const QString&, const QString&, const QString&,
                               QString&) {};
    picker_->SetListName(1, QStringLiteral("北京市"));
    EXPECT_EQ(picker_->DisplayText(), QStringLiteral("北京市"));
    picker_->SetListName(2, QStringLiteral("市辖区"));
    EXPECT_EQ(picker_->DisplayText(), QStringLiteral("北京市/市辖区"));
    // The clear picture with the list closed opens the list instead of clearing.
    QTest::mouseClick(picker_, Qt::LeftButton, {}, picker_->ButtonRect().center());
    EXPECT_TRUE(picker_->IsOpen());
    EXPECT_EQ(picker_->DisplayText(), QStringLiteral("北京市/市辖区"));
    picker_->ClearSelection();
    EXPECT_EQ(picker_->DisplayText(), QString());
}

}  // namespace
}  // namespace payeescreens_test
