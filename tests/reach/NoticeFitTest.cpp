// The notices a clerk meets on each screen the reach walk checks (the launcher's notice of the two forms'
// years, the bureau's message window): the window lies inside the screen, and its buttons lie whole
// inside the window, in sight, with room left around it rather than covering the whole screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <initializer_list>

#include "launcher/VersionChoose.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/testing/ScreenTest.h"
#include "views/inboxscreens/MessageInfo.h"

namespace {

using namespace kwo::ui::testing;

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

void ExpectInsideTheScreenWithButtonsInSight(QWidget& window, const QString& shot,
                                             std::initializer_list<QWidget*> buttons) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    SaveScreenshot(window, shot);
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "the window at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " lies outside the screen's " << available.width() << "x" << available.height();
    // The screen shows around it: it does not fill its whole height.
    EXPECT_LT(frame.height(), available.height()) << "the window fills the screen";
    for (QWidget* button : buttons) {
        ASSERT_TRUE(button->isVisible());
        QRect place(button->mapTo(&window, QPoint()), button->size());
        // Inside every panel that holds it, up to the window.
        for (QWidget* around = button->parentWidget(); around && around != &window;
             around = around->parentWidget())
            EXPECT_TRUE(QRect(around->mapTo(&window, QPoint()), around->size()).contains(place))
                << "a button is cut by its panel";
        EXPECT_TRUE(window.rect().contains(place)) << "a button lies past the window's edge";
        const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
        EXPECT_TRUE(available.contains(onScreen))
            << "a button at " << onScreen.y() << " lies below the screen's " << available.bottom();
    }
}

TEST(NoticeFitTest, TheNoticeLiesInsideTheScreenWithItsChoicesInSight) {
    kwo::launcher::Tfrm_VersionChoose notice;
    ExpectInsideTheScreenWithButtonsInSight(notice, QStringLiteral("notice_fit"),
                                            {notice.btn_Add, notice.KWOSpeedButton1});
}

TEST(NoticeFitTest, TheBureausMessageLiesInsideTheScreenWithItsCloseButtonInSight) {
    kwo::inbox::TfrmMessageInfo message(QStringLiteral("申报期提醒"),
                                        QStringLiteral("<h3>申报期提醒</h3><p>请在每月征期内完成上月代扣代缴"
                                                       "税款的申报和缴纳。</p>"),
                                        QStringLiteral("2027-01-01 05:18:32"), 0);
    ExpectInsideTheScreenWithButtonsInSight(message, QStringLiteral("message_fit"), {message.btnClose});
    // The page keeps room to be read above the send time and the button.
    EXPECT_GE(message.pnlWEB->height(), 120);
}

}  // namespace
