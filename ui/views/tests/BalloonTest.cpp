#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

#include "ui/kit/KitDrawing.h"
#include "ui/views/ControlMsgHint.h"

namespace kwo::ui {
namespace {

TEST(ControlBalloon, OneLineMessageHeight) {
    TControlMsgHint balloon;
    balloon.ShowAtRect(QRect(100, 100, 120, 32), QStringLiteral("请输入证照号码"), false, 0);
    EXPECT_EQ(balloon.Lines().size(), 1);
    EXPECT_EQ(balloon.BalloonHeight(), 7 + balloon.LineHeight() + 12);
    EXPECT_EQ(balloon.Placement(), 1);
    EXPECT_EQ(balloon.pos(), QPoint(100, 132));
}

TEST(ControlBalloon, WidthOnlyGrows) {
    TControlMsgHint balloon;
    balloon.ShowAtRect(QRect(10, 10, 400, 30), QStringLiteral("x"), false, 0);
    EXPECT_EQ(balloon.BalloonWidth(), 400);
    balloon.ShowAtRect(QRect(10, 10, 100, 30), QStringLiteral("x"), false, 0);
    EXPECT_EQ(balloon.BalloonWidth(), 400);
}

TEST(ControlBalloon, LongMessagesBreakWithinTheContentWidth) {
    TControlMsgHint balloon;
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("税");
    balloon.ShowAtRect(QRect(10, 10, 100, 30), text, false, 0);
    QFont font = KitDefaultFont();
    font.setPixelSize(14);
    QFontMetrics fm(font);
    ASSERT_GT(balloon.Lines().size(), 1);
    QString joined;
    for (const QString& line : balloon.Lines()) {
        EXPECT_LE(fm.horizontalAdvance(line), 292 - 24);
        joined += line;
    }
    EXPECT_EQ(joined, text);
    const int n = static_cast<int>(balloon.Lines().size());
    EXPECT_EQ(balloon.TextBlockHeight(), n * balloon.LineHeight() + 12 + (n - 1) * 4);
}

TEST(ControlBalloon, NearTheBottomItGoesAbove) {
    TControlMsgHint balloon;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    balloon.ShowAtRect(QRect(10, screen.bottom() - 35, 120, 32), QStringLiteral("错误"), false, 0x0200);
    EXPECT_EQ(balloon.Placement(), 2);
    EXPECT_EQ(balloon.y(), screen.bottom() - 35 - balloon.BalloonHeight() - 2);
}

// A cell at the screen's right edge (the deduction columns of a wide list): the message moves left
// into the screen, whole, with its pointer still under the cell.
TEST(ControlBalloon, AtTheRightEdgeItStaysOnTheScreen) {
    TControlMsgHint balloon;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString text = QStringLiteral(
        "当前税款所属期，【子女教育支出】不能超过最大扣除额度【12000】元（该纳税人未采集子女信息，按一名子女"
        "的标准"
        "校验；如有其他子女，请先在【子女教育】中采集）");
    const QRect cell(screen.right() + 1 - 90, 200, 90, 24);
    balloon.ShowAtRect(cell, text, false, 0);
    EXPECT_EQ(balloon.x() + balloon.BalloonWidth(), screen.right() + 1);
    EXPECT_GE(balloon.x(), screen.left());
    QString joined;
    for (const QString& line : balloon.Lines())
        joined += line;
    EXPECT_EQ(joined, text);
    const int pointer = balloon.x() + balloon.PointerLeft();
    EXPECT_GE(pointer, cell.left());
    EXPECT_LE(pointer + TControlMsgHint::kPointerWidth, cell.right() + 1);
    // Away from the edge it starts at the cell, as before.
    balloon.ShowAtRect(QRect(100, 100, 120, 32), text, false, 0);
    EXPECT_EQ(balloon.x(), 100);
    EXPECT_EQ(balloon.PointerLeft(), TControlMsgHint::kPointerLeft);
}

TEST(ControlBalloon, FollowsItsControl) {
    QWidget window;
    window.setGeometry(50, 50, 300, 200);
    auto* field = new QWidget(&window);
    field->setGeometry(10, 10, 100, 30);
    window.show();
    QApplication::processEvents();
    TControlMsgHint balloon;
    balloon.ShowForWindow(QStringLiteral("提示"), field, false, 0);
    const QPoint before = balloon.pos();
    window.move(window.x() + 40, window.y() + 25);
    QApplication::processEvents();
    EXPECT_EQ(balloon.pos(), before + QPoint(40, 25));
    // A disabled control is not followed.
    field->setEnabled(false);
    window.move(window.x() + 10, window.y());
    QApplication::processEvents();
    EXPECT_EQ(balloon.pos(), before + QPoint(40, 25));
    field->hide();
    EXPECT_FALSE(balloon.isVisible());
}

}  // namespace
}  // namespace kwo::ui
