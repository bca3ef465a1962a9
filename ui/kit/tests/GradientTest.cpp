#include "ui/kit/WendrixGrafx.h"

#include <gtest/gtest.h>

#include <set>

namespace kwo::ui {
namespace {

using enum TGradientDirection;

TColor At(const QImage& image, int x, int y) {
    return PixelColor(image, x, y);
}

TEST(GradientTest, MinimumBandStepsFollowTheGranularityRule) {
    struct Case {
        uint8_t steps;
        bool box;
        int expected;
    };
    for (const Case& c : {Case{0, false, 1}, Case{1, false, 1}, Case{8, true, 8}, Case{9, false, 29},
                          Case{16, false, 16}, Case{16, true, 17}, Case{255, false, 2}, Case{255, true, 2}}) {
        EXPECT_EQ(MinBandSteps(c.steps, c.box), c.expected) << int(c.steps) << " box " << c.box;
    }
}

TEST(GradientTest, HorizontalEndRunsFromStartAtTheTopToStopAtTheBottomInEveryColumn) {
    const QImage image = GradientImage(20, 10, gdHorizontalEnd, RGBColor(0, 0, 0), RGBColor(100, 0, 0), 1);
    ASSERT_EQ(image.size(), QSize(20, 10));
    for (int y = 0; y < 10; ++y) {
        const TColor expected = RGBColor(100 - 10 * (9 - y), 0, 0);
        for (int x : {0, 7, 8, 19})
            EXPECT_EQ(At(image, x, y), expected) << x << "," << y;
    }
}

TEST(GradientTest, BandsSpanAtLeastTheMinimumSteps) {
    // One colour step per row; Steps 16 merges them into bands of sixteen rows.
    const QImage image = GradientImage(10, 64, gdHorizontalEnd, RGBColor(0, 0, 0), RGBColor(64, 0, 0), 16);
    for (int y = 0; y < 64; ++y) {
        const int band = (63 - y) / 16;
        EXPECT_EQ(At(image, 3, y), RGBColor(64 - 16 * band, 0, 0)) << y;
    }
}

TEST(GradientTest, HorizontalCenterOnAnOddHeightCarriesStopInTheMiddleRow) {
    const TColor start = RGBColor(0, 0, 0);
    const TColor stop = RGBColor(60, 120, 180);
    const QImage image = GradientImage(12, 11, gdHorizontalCenter, start, stop, 1);
    EXPECT_EQ(At(image, 0, 5), stop);    // split at 11 / 2 = 5
    EXPECT_EQ(At(image, 0, 10), start);  // the second sweep starts at the far edge with the start colour
    EXPECT_EQ(At(image, 0, 0), RGBColor(10, 20, 30));  // five of six steps from stop toward start
    EXPECT_EQ(At(image, 11, 6), At(image, 0, 6));
}

TEST(GradientTest, VerticalEndRunsFromStartOnTheLeftToStopOnTheRight) {
    const QImage image = GradientImage(10, 20, gdVerticalEnd, RGBColor(0, 0, 0), RGBColor(0, 100, 0), 1);
    for (int y : {0, 7, 8, 19}) {
        EXPECT_EQ(At(image, 9, y), RGBColor(0, 100, 0));
        EXPECT_EQ(At(image, 0, y), RGBColor(0, 10, 0));
    }
}

TEST(GradientTest, SquareBoxHasStopInTheCentreAndIsSymmetric) {
    // 9 x 9: five steps of 10 from the centre; the outermost band is the fourth.
    const QImage image = GradientImage(9, 9, gdSquareBox, RGBColor(50, 0, 0), RGBColor(0, 0, 0), 1);
    const int expected[5] = {30, 20, 10, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(At(image, i, i), RGBColor(expected[i], 0, 0)) << i;
        EXPECT_EQ(At(image, 8 - i, 8 - i), RGBColor(expected[i], 0, 0)) << i;
        EXPECT_EQ(At(image, 8 - i, i), RGBColor(expected[i], 0, 0)) << i;
        EXPECT_EQ(At(image, i, 4), RGBColor(expected[i], 0, 0)) << i;  // L-shaped bands reach the middle row
    }
}

TEST(GradientTest, BoxFillsFinishOnFlatAndTinyRectangles) {
    const TColor start = RGBColor(200, 0, 0);
    const TColor stop = RGBColor(0, 0, 200);
    // Two pixels high: no vertical span, still graded along the width.
    const QImage flat = GradientImage(20, 2, gdSquareBox, start, stop, 1);
    EXPECT_NE(At(flat, 0, 0), At(flat, 9, 0));
    EXPECT_EQ(At(flat, 0, 0), At(flat, 19, 1));
    EXPECT_EQ(At(flat, 9, 0), stop);
    for (QSize size : {QSize(1, 1), QSize(2, 2)}) {
        const QImage tiny = GradientImage(size.width(), size.height(), gdBigSquareBox, start, stop, 1);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                EXPECT_EQ(At(tiny, x, y), stop);
    }
}

TEST(GradientTest, EqualColoursFillTheWholeImageInEveryDirection) {
    const TColor c = RGBColor(12, 34, 56);
    for (int d = 0; d <= static_cast<int>(gdBigSquareBox); ++d) {
        const QImage image = GradientImage(13, 7, static_cast<TGradientDirection>(d), c, c, 1);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(At(image, x, y), c) << "direction " << d << " " << x << "," << y;
    }
}

TEST(GradientTest, DiagonalsCoverEveryPixelFromCornerToCorner) {
    const TColor start = RGBColor(0, 0, 200);
    const TColor stop = RGBColor(200, 0, 0);
    struct Case {
        TGradientDirection direction;
        QPoint startCorner;
        QPoint stopCorner;
    };
    for (const Case& c : {Case{gdDiagonalUp, {0, 29}, {39, 0}}, Case{gdDiagonalDown, {0, 0}, {39, 29}}}) {
        const QImage image = GradientImage(40, 30, c.direction, start, stop, 1);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(GetGValue(At(image, x, y)), 0) << "gap at " << x << "," << y;
        EXPECT_LT(GetRValue(At(image, c.startCorner.x(), c.startCorner.y())), 20);
        EXPECT_GT(GetRValue(At(image, c.stopCorner.x(), c.stopCorner.y())), 180);
    }
}

TEST(GradientTest, PaintGradientDrawsTheAbsoluteSizeAtLeftTopAndNothingWhenEmpty) {
    QImage canvas(60, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        PaintGradient(p, {30, 20, 10, 5}, gdVerticalEnd, RGBColor(0, 0, 0), RGBColor(0, 0, 0), 1);
        PaintGradient(p, {0, 0, 0, 30}, gdVerticalEnd, RGBColor(0, 0, 0), RGBColor(0, 0, 0), 1);
    }
    EXPECT_EQ(At(canvas, 30, 20), clBlack);
    EXPECT_EQ(At(canvas, 49, 34), clBlack);
    EXPECT_EQ(At(canvas, 50, 20), clWhite);
    EXPECT_EQ(At(canvas, 29, 20), clWhite);
    EXPECT_EQ(At(canvas, 0, 0), clWhite);
}

TEST(GradientTest, SystemColoursAreResolvedFirst) {
    const QImage image = GradientImage(4, 4, gdHorizontalEnd, clBtnFace, clBtnFace, 1);
    EXPECT_EQ(At(image, 0, 0), ColorToRGB(clBtnFace));
}

}  // namespace
}  // namespace kwo::ui
