// The launcher's notice of the two forms' years on each screen the reach walk checks: the window lies
// inside the screen, and its two choices lie whole inside the window, in sight, with room left around
// it rather than covering the whole screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "launcher/VersionChoose.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using namespace kwo::ui::testing;

[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

TEST(NoticeFitTest, TheNoticeLiesInsideTheScreenWithItsChoicesInSight) {
    kwo::launcher::Tfrm_VersionChoose notice;
    notice.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
    QApplication::processEvents();
    SaveScreenshot(notice, QStringLiteral("notice_fit"));
    const QRect available = notice.screen()->availableGeometry();
    const QRect frame = notice.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "the notice at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " lies outside the screen's " << available.width() << "x" << available.height();
    // The screen shows around it: it does not fill its whole height.
    EXPECT_LT(frame.height(), available.height()) << "the notice fills the screen";
    for (QWidget* choice :
         {static_cast<QWidget*>(notice.btn_Add), static_cast<QWidget*>(notice.KWOSpeedButton1)}) {
        ASSERT_TRUE(choice->isVisible());
        QRect place(choice->mapTo(&notice, QPoint()), choice->size());
        // Inside every panel that holds it, up to the window.
        for (QWidget* around = choice->parentWidget(); around && around != &notice;
             around = around->parentWidget())
            EXPECT_TRUE(QRect(around->mapTo(&notice, QPoint()), around->size()).contains(place))
                << "a choice is cut by its panel";
        EXPECT_TRUE(notice.rect().contains(place)) << "a choice lies past the notice's edge";
        const QRect onScreen(choice->mapToGlobal(QPoint()), choice->size());
        EXPECT_TRUE(available.contains(onScreen))
            << "a choice at " << onScreen.y() << " lies below the screen's " << available.bottom();
    }
}

}  // namespace
