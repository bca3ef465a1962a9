#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>

#include "ui/views/KWOPanelBorderEx.h"
#include "ui/views/KWOTabControl.h"
#include "ui/views/SmoothImage.h"

namespace kwo::ui {
namespace {

QImage Grab(QWidget& w) {
    return w.grab().toImage();
}

struct PointerCase {
    TSharpCornersSides side;
    int width;
    int offset;
    int len;
    int tipX;
};

TEST(PanelBorderEx, PointerSitsOnTheTopEdgeAndOpensIntoTheBody) {
    const PointerCase cases[] = {
        {TSharpCornersSides::scsRight, 1148, 84, 26, 1064},
        {TSharpCornersSides::scsLeft, 400, 40, 20, 40},
    };
    for (const PointerCase& c : cases) {
        TKWOPanelBorderEx panel;
        panel.resize(c.width, 120);
        panel.SetSharpCornersSides(c.side);
        panel.SetSharpCornersOffset(c.offset);
        panel.SetSharpCornersLen(c.len);
        EXPECT_EQ(panel.PointerX(), c.tipX);
        const QImage image = Grab(panel);
        const int half = c.len / 2;
        const TColor body = panel.Color();
        const TColor border = panel.BorderColor();
        EXPECT_EQ(PixelColor(image, c.tipX, 0), border);
        EXPECT_EQ(PixelColor(image, c.tipX, 5), body);
        EXPECT_EQ(PixelColor(image, 2, 3), clWhite);
        EXPECT_EQ(PixelColor(image, c.tipX - half, 10), border);
        EXPECT_EQ(PixelColor(image, c.tipX + half, 10), border);
        for (int x = c.tipX - half + 1; x < c.tipX + half - 1; ++x)
            EXPECT_EQ(PixelColor(image, x, 10), body) << x;
        EXPECT_EQ(PixelColor(image, c.tipX - half - 5, 10), border);
        EXPECT_EQ(PixelColor(image, c.tipX, 50), body);
    }
}

TEST(PanelBorderEx, WithoutPointerThePlainPanelShows) {
    TKWOPanelBorderEx panel;
    panel.SetSharpCornersSides(TSharpCornersSides::scsNone);
    const QImage image = Grab(panel);
    EXPECT_EQ(PixelColor(image, panel.width() - 86, 3), panel.Color());
}

TEST(PanelBorderEx, ScrollBarFollowsTheBottomEdge) {
    TKWOPanelBorderEx panel;
    panel.show();
    panel.resize(500, 300);
    TWendrixScrollBar* bar = panel.HScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->height(), 30);
    EXPECT_EQ(bar->geometry(), QRect(0, 300 - bar->height(), 500, bar->height()));
}

// The rows of |image| in column |x| painted in |color|.
std::vector<int> RowsIn(const QImage& image, int x, TColor color) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (PixelColor(image, x, y) == color)
            rows.push_back(y);
    return rows;
}

TEST(TabControl, ActivatingDeactivatesOnlyTheSameGroup) {
    struct Case {
        int group;
        bool otherOfGroupStaysActive;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        QWidget parent;
        TKWOTabControl a(&parent), b(&parent), other(&parent);
        a.SetGroup(c.group);
        b.SetGroup(c.group);
        other.SetGroup(2);
        b.SetActive(true);
        other.SetActive(true);
        a.SetActive(true);
        EXPECT_TRUE(a.Active());
        EXPECT_EQ(b.Active(), c.otherOfGroupStaysActive) << c.group;
        EXPECT_TRUE(other.Active());
    }
}

TEST(TabControl, UnderlineIsGreyUntilActive) {
    TKWOTabControl tab;
    tab.resize(120, 31);
    tab.SetCaption(QStringLiteral("工资薪金"));
    const int x = tab.width() / 2;
    const std::vector<int> grey = RowsIn(Grab(tab), x, TKWOTabControl::kInactiveLineColor);
    EXPECT_EQ(grey.size(), 2u);
    EXPECT_TRUE(RowsIn(Grab(tab), x, tab.ActiveColor()).empty());
    tab.SetActive(true);
    const QImage active = Grab(tab);
    EXPECT_EQ(RowsIn(active, x, tab.ActiveColor()).size(), 2u);
    EXPECT_EQ(RowsIn(active, x, tab.ActiveColor()), grey);
    // The line overhangs the text on both sides.
    const int textWidth = QFontMetrics(tab.font()).horizontalAdvance(tab.Caption());
    const int left = (tab.width() - textWidth) / 2 - tab.LineOffsetHorz();
    EXPECT_EQ(PixelColor(active, left + 1, grey.back()), tab.ActiveColor());
    EXPECT_EQ(PixelColor(active, left - 2, grey.back()), clWhite);
}

QPixmap Solid(QSize size, Qt::GlobalColor color) {
    QPixmap p(size);
    p.fill(color);
    return p;
}

TEST(SmoothImage, EveryFilterKeepsAFlatColourFlat) {
    QImage source(7, 5, QImage::Format_RGB32);
    source.fill(QColor(40, 120, 200));
    for (TDrawMethod m : {TDrawMethod::Box, TDrawMethod::Triangle, TDrawMethod::Hermite, TDrawMethod::Bell,
                          TDrawMethod::B_Spline, TDrawMethod::Lanczos3, TDrawMethod::Mitchell})
        for (QSize size : {QSize(20, 13), QSize(3, 2)}) {
            const QImage out = SmoothResample(source, size, m);
            ASSERT_EQ(out.size(), size);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    ASSERT_EQ(out.pixelColor(x, y), QColor(40, 120, 200)) << static_cast<int>(m);
        }
}

TEST(SmoothImage, TinyControlNeverResamples) {
    QLabel source;
    source.setPixmap(Solid({8, 8}, Qt::red));
    TSmoothImage image;
    image.SetSrcImage(&source);
    image.resize(4, 20);
    Grab(image);
    EXPECT_TRUE(image.Bitmap().isNull());
    image.resize(5, 20);
    EXPECT_EQ(PixelColor(Grab(image), 2, 10), RGBColor(255, 0, 0));
}

TEST(SmoothImage, ChangingTheFilterResamplesEvenWhenItReturns) {
    QLabel source;
    source.setPixmap(Solid({8, 8}, Qt::red));
    TSmoothImage image;
    image.SetSrcImage(&source);
    image.resize(16, 16);
    EXPECT_EQ(PixelColor(Grab(image), 8, 8), RGBColor(255, 0, 0));
    source.setPixmap(Solid({8, 8}, Qt::blue));
    EXPECT_EQ(PixelColor(Grab(image), 8, 8), RGBColor(255, 0, 0));  // same size: kept
    image.SetDrawMethod(TDrawMethod::Lanczos3);
    EXPECT_EQ(PixelColor(Grab(image), 8, 8), RGBColor(0, 0, 255));
    source.setPixmap(Solid({8, 8}, Qt::green));
    image.SetDrawMethod(TDrawMethod::Box);
    EXPECT_EQ(PixelColor(Grab(image), 8, 8), RGBColor(0, 255, 0));
}

}  // namespace
}  // namespace kwo::ui
