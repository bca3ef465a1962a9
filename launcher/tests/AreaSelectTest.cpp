// The area and the static settings, and the area form as the user meets it on the first start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "launcher/AreaSelect.h"
#include "launcher/MsgDlgBox.h"
#include "launcher/tests/LauncherFixture.h"
#include "ui/kit/ModalSpeedButton.h"
#include "ui/kit/WendrixImageBtn.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/QombImageButton.h"

namespace kwo::launcher {
namespace {

namespace fs = std::filesystem;
using testing::DialogScript;
using testing::ReadWhole;
using testing::TempInstall;

constexpr const char* kNoArea = "[StaticInfo]\nAREACODE=\nInnerVerType=3\n";

Tfrm_AreaSelect* AreaForm(QWidget* dialog) {
    auto* form = qobject_cast<Tfrm_AreaSelect*>(dialog);
    EXPECT_NE(form, nullptr);
    return form;
}

// Opens the search box as the user does, types and takes the first entry found.
void Pick(Tfrm_AreaSelect* form, const QString& typed) {
    QTest::mouseClick(form->lblSelect, Qt::LeftButton);
    QApplication::processEvents();
    auto* pop = form->search->Popup();
    ASSERT_TRUE(pop->isVisible());
    pop->Edit()->clear();
    QTest::keyClicks(pop->Edit(), typed);
    ASSERT_GT(pop->List()->count(), 0) << typed.toStdString();
    QTest::keyClick(pop->Edit(), Qt::Key_Down);
    QTest::keyClick(pop->List(), Qt::Key_Return);
}

TEST(StaticInfoTest, DefaultsAreWrittenBesideAStoredArea) {
    TempInstall install("[StaticInfo]\nareaCode=3502\n");
    DialogScript script({});
    EXPECT_EQ(ReadAreaCode(install.Folder()), "3502");
    EXPECT_EQ(script.Handled() + script.Unexpected(), 0);
    NameValues values = {{"appType", ""}, {"InnerVerType", ""}};
    ASSERT_TRUE(ReadStaticInfo(install.StaticInfo(), "StaticInfo", values));
    EXPECT_EQ(values[0].second, "\x50\x46\x30\x60\x51\x55\x60\x59\x4E");
    EXPECT_EQ(values[1].second, "2");
    EXPECT_FALSE(fs::exists(install.OwnStaticInfo().parent_path() / "KxStatic-empty.cfg"));

    // Stored values stay; a missing file gives nothing and writes nothing.
    install.WriteStaticInfo("[StaticInfo]\nareacode=11\nappType=X\nInnerVerType=3\n");
    const std::string before = ReadWhole(install.StaticInfo());
    EXPECT_EQ(ReadAreaCode(install.Folder()), "11");
    EXPECT_EQ(ReadWhole(install.StaticInfo()), before);
    fs::remove(install.StaticInfo());
    fs::remove(install.ShippedStaticInfo());
    EXPECT_EQ(ReadAreaCode(install.Folder()), "");
    EXPECT_FALSE(fs::exists(install.StaticInfo()));
    EXPECT_FALSE(WriteStaticInfo(install.StaticInfo(), "StaticInfo", {{"areacode", "11"}}));
    EXPECT_EQ(script.Handled() + script.Unexpected(), 0);
}

TEST(AreaSelectTest, TheTableHoldsThirtySixAreasInOrder) {
    const auto& areas = AreaTable();
    ASSERT_EQ(areas.size(), 36u);
    EXPECT_EQ(areas.front().name, QStringLiteral("北京市"));
    EXPECT_EQ(areas[6].name, QStringLiteral("            大连市"));
    EXPECT_EQ(areas[6].code, QStringLiteral("2102"));
    EXPECT_EQ(areas[23].code, QStringLiteral("4403"));
    EXPECT_EQ(areas.back().name, QStringLiteral("新疆维吾尔自治区"));
    EXPECT_EQ(areas.back().code, QStringLiteral("65"));
}

TEST(AreaSelectTest, TheFirstStartAsksForTheAreaAndStoresTheChoice) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"sz", "4403"}, {"gds", "44"}};
    bool first = true;
    for (const Case& c : cases) {
        TempInstall install(kNoArea);
        fs::path backup = install.OwnStaticInfo().parent_path() / "KxStatic-empty.cfg";
        testing::WriteWhole(backup, "older copy");
        const std::string original = ReadWhole(install.StaticInfo());
        DialogScript script({[&](QWidget* dialog) {
            Tfrm_AreaSelect* form = AreaForm(dialog);
            // The backup is taken before the form shows.
            EXPECT_EQ(ReadWhole(backup), original);
            if (first)
                kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("launcher_area_select"));
            QTest::mouseClick(form->lblSelect, Qt::LeftButton);
            auto* pop = form->search->Popup();
            QTest::keyClicks(pop->Edit(), QString::fromLatin1(c.typed));
            QApplication::processEvents();
            if (first)
                kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("launcher_area_select_search"));
            QStringList found;
            for (int i = 0; i < pop->List()->count(); ++i)
                found << pop->List()->item(i)->text().trimmed();
            EXPECT_EQ(found.value(0),
                      c.stored == std::string("4403") ? QStringLiteral("深圳市") : QStringLiteral("广东省"))
                << found.join(QLatin1Char(',')).toStdString();
            QTest::keyClick(pop->Edit(), Qt::Key_Down);
            QTest::keyClick(pop->List(), Qt::Key_Return);
            EXPECT_EQ(form->ChosenCode(), QString::fromLatin1(c.stored));
            // The label names the pick instead of asking for one.
            EXPECT_EQ(form->lblSelect->text(), found.value(0));
            if (first)
                kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("launcher_area_selected"));
            QTest::mouseClick(form->btn_Enter, Qt::LeftButton);
        }});
        EXPECT_EQ(ReadAreaCode(install.Folder()), c.stored);
        EXPECT_EQ(script.Handled(), 1);
        // The choice is the user's: the program folder stays as shipped (it may be read-only).
        EXPECT_EQ(ReadWhole(install.ShippedStaticInfo()), original);
        EXPECT_EQ(install.StaticInfo(), install.OwnStaticInfo());
        NameValues values = {{"areacode", ""}, {"appType", ""}, {"InnerVerType", ""}};
        ReadStaticInfo(install.StaticInfo(), "StaticInfo", values);
        EXPECT_EQ(values[0].second, c.stored);
        EXPECT_EQ(values[1].second, kDefaultAppType);
        EXPECT_EQ(values[2].second, "3");
        first = false;
    }
}

TEST(AreaSelectTest, EnterWithoutAChoiceRemindsAndLeavingWritesNothing) {
    TempInstall install(kNoArea);
    const std::string original = ReadWhole(install.StaticInfo());
    QString reminder;
    DialogScript script({
        [](QWidget* dialog) { QTest::mouseClick(AreaForm(dialog)->btn_Enter, Qt::LeftButton); },
        [&reminder](QWidget* dialog) {
            auto* box = qobject_cast<Tfrm_MsgDlg*>(dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Kind(), 0);
            reminder = box->lblMsg->text().trimmed();
            kwo::ui::testing::SaveScreenshot(*box, QStringLiteral("launcher_area_reminder"));
            QTest::mouseClick(box->sBtnLeft, Qt::LeftButton);
        },
        [](QWidget* dialog) {
            // Still open after the reminder; the close button leaves it.
            QTest::mouseClick(AreaForm(dialog)->btn_Close, Qt::LeftButton);
        },
    });
    EXPECT_EQ(ReadAreaCode(install.Folder()), "");
    EXPECT_EQ(script.Handled(), 3);
    EXPECT_EQ(reminder, QStringLiteral("温馨提示：尊敬的纳税人，请您先选择地区后再进入系统。"));
    EXPECT_EQ(ReadWhole(install.StaticInfo()), original);
}

TEST(AreaSelectTest, AChoiceMadeBeforeClosingCounts) {
    TempInstall install(kNoArea);
    DialogScript script({[](QWidget* dialog) {
        Tfrm_AreaSelect* form = AreaForm(dialog);
        Pick(form, QStringLiteral("bj"));
        QTest::mouseClick(form->btn_Close, Qt::LeftButton);
    }});
    EXPECT_EQ(ReadAreaCode(install.Folder()), "11");
}

}  // namespace
}  // namespace kwo::launcher
