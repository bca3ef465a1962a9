// The editors' row marks: the plus and minus cut out of their filled circles, the words in their colours,
// and each mark rendered once.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cstdlib>

#include "filings/OperatePic.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

using kwo::ui::TOperatePic;

QImage Mark(TOperatePic& pic, bool textMode, int kind) {
    pic.OperatePic(nullptr, {}, textMode, kind);
    return pic.Cached(textMode, kind).toImage();
}

TEST(OperatePicTest, TheBarsStayUnpaintedInsideTheFilledCircle) {
    TOperatePic pic(8);
    EXPECT_EQ(pic.GetSignWidth(), 12);
    EXPECT_EQ(pic.GetAddColor(), qRgb(37, 165, 79));
    const QImage add = Mark(pic, false, TOperatePic::opAdd);
    const QImage del = Mark(pic, false, TOperatePic::opDelete);
    ASSERT_EQ(add.size(), QSize(17, 17));
    struct Case {
        QPoint at;
        QRgb add;
        QRgb del;
    };
    const QRgb white = qRgb(255, 255, 255), green = qRgb(37, 165, 79), grey = qRgb(102, 102, 102);
    const Case cases[] = {
        {{8, 8}, white, white},  // the centre: the horizontal bar in both marks
        {{3, 8}, white, white},  // the horizontal bar's left part
        {{8, 3}, white, grey},   // the upper half-bar of the plus only
        {{8, 13}, white, grey},  // the lower half-bar of the plus only
        {{4, 4}, green, grey},   // inside the circle, away from every bar
        {{0, 0}, white, white},  // outside the circle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(add.pixel(c.at) & 0xFFFFFF, c.add & 0xFFFFFF) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(del.pixel(c.at) & 0xFFFFFF, c.del & 0xFFFFFF) << c.at.x() << "," << c.at.y();
    }
}

TEST(OperatePicTest, TheWordsAreFilledInTheirColoursAndEachMarkIsRenderedOnce) {
    TOperatePic pic(8);
    const auto painted = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                // Near the colour: the strokes' inner pixels, whatever the smoothing of their edges.
                n += std::abs(qRed(image.pixel(x, y)) - qRed(colour)) < 40 &&
                             std::abs(qGreen(image.pixel(x, y)) - qGreen(colour)) < 40 &&
                             std::abs(qBlue(image.pixel(x, y)) - qBlue(colour)) < 40
                         ? 1
                         : 0;
        return n;
    };
    EXPECT_GT(painted(Mark(pic, true, TOperatePic::opAdd), qRgb(0, 136, 204)), 10);
    EXPECT_GT(painted(Mark(pic, true, TOperatePic::opDelete), qRgb(235, 0, 0)), 10);

    const qint64 first = pic.Cached(false, TOperatePic::opAdd).cacheKey();
    EXPECT_EQ(first, 0);  // nothing rendered yet
    pic.OperatePic(nullptr, {}, false, TOperatePic::opAdd);
    const qint64 rendered = pic.Cached(false, TOperatePic::opAdd).cacheKey();
    pic.OperatePic(nullptr, {}, false, TOperatePic::opAdd);
    EXPECT_EQ(pic.Cached(false, TOperatePic::opAdd).cacheKey(), rendered);
    pic.OperatePic(nullptr, {}, false, 2);  // no such mark: nothing

    // Painted where asked, the four marks side by side, enlarged for the eye.
    QImage sheet(160, 24, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        pic.OperatePic(&p, {4, 3}, false, TOperatePic::opAdd);
        pic.OperatePic(&p, {28, 3}, false, TOperatePic::opDelete);
        pic.OperatePic(&p, {56, 2}, true, TOperatePic::opAdd);
        pic.OperatePic(&p, {104, 2}, true, TOperatePic::opDelete);
    }
    EXPECT_EQ(sheet.pixel(4 + 4, 3 + 4) & 0xFFFFFF, qRgb(37, 165, 79) & 0xFFFFFF);
    QLabel view;
    view.setPixmap(QPixmap::fromImage(sheet.scaled(sheet.size() * 4)));
    view.resize(view.sizeHint());
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(view, "operate-pic-marks").isEmpty());
}

}  // namespace
