// The kit panel's design grid and its dock manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/QombPanel.h"
#include "ui/views/QombPanelDockManager.h"

namespace kwo::ui {
namespace {

TEST(QombGrid, DotsAndLinesFallEveryGridStep) {
    struct Case {
        TQombGridStyle style;
        uint16_t x, y;
        std::vector<QPoint> set, clear;
    };
    // A mark falls on the last pixel of a step, so a step of 8 marks 7 and 15, not 0 and 8. A step
    // of 0 switches its direction off: dots need both directions and vanish, while solid lines
    // keep the other direction. Dotted lines colour the odd pixels along the line, so (9, 1) is
    // set and (9, 2) is clear.
    const Case cases[] = {
        {TQombGridStyle::gsDots, 8, 8, {{7, 7}, {15, 7}, {7, 15}, {15, 15}}, {{8, 7}, {7, 0}, {0, 0}}},
        {TQombGridStyle::gsDots, 0, 8, {}, {{7, 7}, {0, 7}}},
        {TQombGridStyle::gsSolidLines, 10, 0, {{9, 0}, {9, 19}, {19, 5}}, {{5, 9}, {8, 3}}},
        {TQombGridStyle::gsSolidLines, 0, 10, {{0, 9}, {19, 9}}, {{9, 0}}},
        {TQombGridStyle::gsDottedLines,
         10,
         10,
         {{9, 1}, {9, 3}, {1, 9}, {3, 9}},
         {{9, 0}, {9, 2}, {0, 9}, {2, 9}}},
    };
    for (const auto& c : cases) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the canvas before the image's pixels are read.
            GdiCanvas canvas(image);
            DrawQombGrid(canvas, {0, 0, 20, 20}, c.style, clBlack, c.x, c.y);
        }
        for (QPoint p : c.set)
            EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0))
                << static_cast<int>(c.style) << " " << p.x() << "," << p.y();
        for (QPoint p : c.clear)
            EXPECT_EQ(image.pixel(p), qRgb(255, 255, 255))
                << static_cast<int>(c.style) << " " << p.x() << "," << p.y();
    }
}

TEST(QombGrid, APanelShowsItsGridInsideTheBorder) {
    TQombPanel panel;
    panel.resize(40, 40);
    panel.SetColor(clWhite);
    panel.SetBorderOuter(TFrameStyleEx::fsFlat);
    panel.SetGridColor(clBlack);
    // Pixel (8, 8) of the panel is (7, 7) inside the border, where the first mark falls. It is
    // still white here because a new panel does not show its grid.
    EXPECT_EQ(testing::Render(panel).pixel(8, 8), qRgb(255, 255, 255));
    panel.SetShowGrid(true);
    EXPECT_EQ(testing::Render(panel).pixel(8, 8), qRgb(0, 0, 0));  // 1 px border, then every 8 px
}

TEST(QombPanelLook, AThemeAwareGradientTakesTheCaptionColoursWhileThemesAreOn) {
    TQombPanel panel;
    panel.resize(40, 20);
    panel.SetGradient(clWhite, clBlack, true);
    // The theme switch outlives this test, so its value is kept and put back at the end.
    const bool themes = VisualThemesEnabled();
    SetVisualThemesEnabled(true);
    const QImage themed = testing::Render(panel);
    // Another start colour must not change the picture: while themes are on, a theme-aware panel
    // ignores the colours it was given.
    panel.SetGradient(RGBColor(255, 0, 0), clBlack, true);
    EXPECT_EQ(testing::Render(panel), themed);
    panel.SetThemeAware(false);
    const QImage own = testing::Render(panel);
    EXPECT_NE(own, themed);
    EXPECT_EQ(qBlue(own.pixel(0, 10)), 0);  // from red towards black: no blue in it
    EXPECT_GT(qRed(own.pixel(0, 10)), 0);
    // Reached even when a check above fails, because the EXPECT macros do not leave the test.
    SetVisualThemesEnabled(themes);
}

// SetBounds keeps the edge the panel is aligned to and moves the opposite one. The bottom edge is
// at 300, so a height of 60 puts the top at 240, although 200 was asked for. Aligned right, the
// right edge stays at 300, so a width of 200 puts the left at 100.
TEST(QombPanelBounds, ABottomAlignedPanelKeepsItsBottomEdge) {
    QWidget host;
    TQombPanel panel(&host);
    panel.setGeometry(0, 200, 300, 100);
    panel.SetAlign(TAlign::alBottom);
    panel.SetBounds(QRect(0, 200, 300, 60));
    EXPECT_EQ(panel.geometry(), QRect(0, 240, 300, 60));
    panel.SetAlign(TAlign::alRight);
    panel.SetBounds(QRect(0, 240, 200, 60));
    EXPECT_EQ(panel.geometry(), QRect(100, 240, 200, 60));
}

// The panel belongs to host_, but a_ and b_ start without a parent. A test that does not dock them
// has to delete them itself.
class DockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_.resize(400, 400);
        panel_ = new TQombPanel(&host_);
        panel_->setGeometry(0, 0, 200, 300);
        panel_->SetColor(clWhite);
        a_ = new QWidget;
        a_->setWindowTitle(QStringLiteral("A"));
        a_->setFocusPolicy(Qt::StrongFocus);
        b_ = new QWidget;
        b_->setWindowTitle(QStringLiteral("B"));
        b_->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget host_;
    TQombPanel* panel_ = nullptr;
    QWidget* a_ = nullptr;
    QWidget* b_ = nullptr;
};

// The manager exists while the panel is a dock site and also uses a dock manager; either setting
// alone gives nullptr. Switching the second one on later is enough to create it.
TEST_F(DockTest, OnlyADockSiteTakesClients) {
    EXPECT_FALSE(panel_->ManualDock(a_));
    EXPECT_EQ(panel_->DockManager(), nullptr);
    panel_->SetUseDockManager(false);
    panel_->SetDockSite(true);
    EXPECT_EQ(panel_->DockManager(), nullptr);
    panel_->SetUseDockManager(true);
    EXPECT_NE(panel_->DockManager(), nullptr);
    delete a_;
    delete b_;
}

TEST_F(DockTest, StackedClientsHaveTheirBarOnTopAndTheFocusedOneIsActive) {
    panel_->SetDockSite(true);
    ASSERT_TRUE(panel_->ManualDock(a_));
    ASSERT_TRUE(panel_->ManualDock(b_));
    TQombPanelDockManager& dock = *panel_->DockManager();
    // The two clients share the height of 300, 150 each, and a 14 px bar is taken off the top of
    // each share. That leaves 136: the first client starts at 14, the second at 150 + 14 = 164.
    EXPECT_EQ(a_->geometry(), QRect(0, 14, 200, 136));
    EXPECT_EQ(b_->geometry(), QRect(0, 164, 200, 136));
    EXPECT_EQ(dock.GrabberRect(b_), QRect(0, 150, 200, 14));
    // A QRect made from two points includes both corners, so this button is 13 px wide and 11 px
    // high.
    EXPECT_EQ(dock.CloseButtonRect(a_), QRect(QPoint(185, 1), QPoint(197, 11)));

    // Focus is given within an active window, so the host is shown and activated first, and the
    // events are processed before the picture is taken.
    host_.show();
    host_.activateWindow();
    b_->setFocus();
    QApplication::processEvents();
    const QImage shot = testing::Render(*panel_);
    // Row 2 lies in the first client's bar and row 152 in the second's, which starts at 150. The
    // focus is on b_, so its bar has the active colour.
    EXPECT_EQ(shot.pixel(100, 2), ToQColor(clInactiveCaption).rgb());
    EXPECT_EQ(shot.pixel(100, 152), ToQColor(clActiveCaption).rgb());

    // Without captions the bar is the plain grabber.
    panel_->SetShowDockClientCaptions(false);
    EXPECT_EQ(testing::Render(*panel_).pixel(100, 152), qRgb(255, 255, 255));

    // The close button hides the client and gives its room to the others.
    QTest::mouseClick(panel_, Qt::LeftButton, {}, dock.CloseButtonRect(a_).center());
    // The closed client is hidden, not deleted, and leaves the client list. The other one takes
    // the full height: 300 less its bar of 14 is 286.
    EXPECT_TRUE(a_->isHidden());
    EXPECT_EQ(dock.Clients(), std::vector<QWidget*>{b_});
    EXPECT_EQ(b_->geometry(), QRect(0, 14, 200, 286));
}

TEST_F(DockTest, AnEdgePanelOpensToTheClientAndPutsTheBarAtTheLeft) {
    struct Case {
        TAlign align;
        QRect start, expected;
    };
    // Each panel starts with no thickness and opens to the size asked for, 90 by 80. Top and
    // bottom panels take the 80 as height, left and right ones the 90 as width. The outer edge
    // stays put: the bottom panel goes from y 300 to 220, the right one from x 300 to 210.
    const Case cases[] = {
        {TAlign::alTop, {0, 0, 300, 0}, {0, 0, 300, 80}},
        {TAlign::alBottom, {0, 300, 300, 0}, {0, 220, 300, 80}},
        {TAlign::alLeft, {0, 0, 0, 300}, {0, 0, 90, 300}},
        {TAlign::alRight, {300, 0, 0, 300}, {210, 0, 90, 300}},
    };
    for (const auto& c : cases) {
        // Lives for one case, so the next panel opens without this one in the host.
        TQombPanel panel(&host_);
        panel.setGeometry(c.start);
        panel.SetAlign(c.align);
        panel.SetDockSite(true);
        auto* client = new QWidget;
        ASSERT_TRUE(panel.ManualDock(client, QRect(0, 0, 90, 80)));
        EXPECT_EQ(panel.geometry(), c.expected) << static_cast<int>(c.align);
        if (c.align == TAlign::alTop || c.align == TAlign::alBottom) {
            // The 14 px bar is taken from the width here: 300 - 14 = 286, with the full height of
            // 80 left to the client.
            EXPECT_EQ(client->geometry(), QRect(14, 0, 286, 80));
            EXPECT_EQ(panel.DockManager()->CloseButtonRect(client), QRect(QPoint(1, 1), QPoint(11, 11)));
        }
    }
    delete a_;
    delete b_;
}

}  // namespace
}  // namespace kwo::ui
