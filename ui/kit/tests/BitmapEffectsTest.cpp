#include "ui/kit/WendrixGrafx.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwo::ui {
namespace {

QImage Row(QImage::Format format, const std::vector<QRgb>& pixels) {
    QImage image(static_cast<int>(pixels.size()), 1, QImage::Format_ARGB32);
    for (size_t i = 0; i < pixels.size(); ++i)
        image.setPixel(static_cast<int>(i), 0, pixels[i]);
    return image.convertToFormat(format);
}

std::vector<QRgb> Pixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> out;
    for (int x = 0; x < argb.width(); ++x)
        out.push_back(argb.pixel(x, 0));
    return out;
}

const std::vector<QRgb> kInput = {qRgba(10, 20, 30, 255), qRgba(200, 100, 50, 128),
                                  qRgba(255, 255, 255, 255)};

// Every effect works pixel by pixel in 32-bit images as in 24-bit ones: no pixel takes bytes of its
// neighbour and alpha stays.
TEST(BitmapEffectsTest, EffectsChangeEachPixelOnItsOwnInEveryFormat) {
    struct Case {
        const char* name;
        void (*apply)(QImage&);
        std::vector<QRgb> expected;
    };
    const std::vector<Case> cases = {
        {"gray",
         [](QImage& i) { GrayBitmap(i); },
         {qRgba(18, 18, 18, 255), qRgba(124, 124, 124, 128), qRgba(255, 255, 255, 255)}},
        {"invert",
         [](QImage& i) { InvertBitmap(i); },
         {qRgba(245, 235, 225, 255), qRgba(55, 155, 205, 128), qRgba(0, 0, 0, 255)}},
        {"brighter",
         [](QImage& i) { ChangeBrightness(i, 100); },
         {qRgba(110, 120, 130, 255), qRgba(255, 200, 150, 128), qRgba(255, 255, 255, 255)}},
        {"darker",
         [](QImage& i) { ChangeBrightness(i, -50); },
         {qRgba(0, 0, 0, 255), qRgba(150, 50, 0, 128), qRgba(205, 205, 205, 255)}},
        {"gray, brighter, inverted",
         [](QImage& i) {
             GrayBitmap(i);
             ChangeBrightness(i, 10);
             InvertBitmap(i);
         },
         {qRgba(227, 227, 227, 255), qRgba(121, 121, 121, 128), qRgba(0, 0, 0, 255)}},
    };
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const Case& c : cases) {
            QImage image = Row(format, kInput);
            c.apply(image);
            const std::vector<QRgb> got = Pixels(image);
            for (size_t i = 0; i < got.size(); ++i) {
                // Premultiplied storage rounds colours of translucent pixels by a step or two.
                const int tolerance = format == QImage::Format_ARGB32 ? 0 : 2;
                EXPECT_NEAR(qRed(got[i]), qRed(c.expected[i]), tolerance) << c.name << " pixel " << i;
                EXPECT_NEAR(qBlue(got[i]), qBlue(c.expected[i]), tolerance) << c.name << " pixel " << i;
                EXPECT_EQ(qAlpha(got[i]), qAlpha(c.expected[i])) << c.name << " pixel " << i;
            }
        }
    }
}

TEST(BitmapEffectsTest, TwentyFourBitImagesAreTreatedAlike) {
    QImage image = Row(QImage::Format_RGB888, {qRgb(10, 20, 30), qRgb(200, 100, 50)});
    InvertBitmap(image);
    EXPECT_EQ(Pixels(image), (std::vector<QRgb>{qRgb(245, 235, 225), qRgb(55, 155, 205)}));
}

TEST(BitmapEffectsTest, ImagesBelowTwentyFourBitsAreLeftAlone) {
    QImage image(4, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(1, 2, 3)});
    image.fill(0);
    InvertBitmap(image);
    GrayBitmap(image);
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
}

TEST(BitmapEffectsTest, BrightnessZeroChangesNothingAndOtherwiseLeavesA32BitImage) {
    QImage image = Row(QImage::Format_RGB888, {qRgb(1, 2, 3)});
    ChangeBrightness(image, 0);
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    ChangeBrightness(image, 5);
    EXPECT_EQ(image.depth(), 32);
    EXPECT_EQ(Pixels(image)[0], qRgb(6, 7, 8));
}

TEST(BitmapEffectsTest, BlendMixesByOpacityWithinTheSourceOnly) {
    struct Case {
        uint8_t opacity;
        int expectedRed;
    };
    for (const Case& c : {Case{255, 200}, Case{0, 100}, Case{128, 150}, Case{51, 120}}) {
        QImage dest = Row(QImage::Format_RGB32, {qRgb(200, 0, 0), qRgb(200, 0, 0), qRgb(7, 7, 7)});
        const QImage source = Row(QImage::Format_RGB32, {qRgb(100, 0, 0), qRgb(100, 0, 0)});
        BlendBitmaps(dest, source, c.opacity);
        const std::vector<QRgb> got = Pixels(dest);
        EXPECT_EQ(qRed(got[0]), c.expectedRed) << int(c.opacity);
        EXPECT_EQ(qRed(got[1]), c.expectedRed) << int(c.opacity);
        EXPECT_EQ(got[2], qRgb(7, 7, 7)) << "pixels outside the source stay";
    }
}

TEST(BitmapEffectsTest, TileGraphicStartsAtTheRectangleAndStaysInsideIt) {
    QImage graphic(3, 2, QImage::Format_RGB32);
    graphic.fill(Qt::blue);
    graphic.setPixel(0, 0, qRgb(255, 0, 0));
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        TileGraphic(p, graphic, {5, 4, 12, 9});
    }
    struct Probe {
        int x, y;
        TColor expected;
    };
    for (const Probe& probe : {Probe{5, 4, RGBColor(255, 0, 0)}, Probe{8, 4, RGBColor(255, 0, 0)},
                               Probe{11, 6, RGBColor(255, 0, 0)}, Probe{6, 4, RGBColor(0, 0, 255)},
                               Probe{11, 8, RGBColor(255, 0, 0)}, Probe{4, 4, clWhite}, Probe{5, 3, clWhite},
                               Probe{5, 9, clWhite}, Probe{12, 4, clWhite}, Probe{0, 0, clWhite}}) {
        EXPECT_EQ(PixelColor(canvas, probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
    }
}

TEST(BitmapEffectsTest, PictureDestRectFitsStretchesOrCentres) {
    struct Case {
        QSize picture, area;
        PictureFit fit;
        TRect expected;
    };
    for (const Case& c : {
             Case{{200, 100}, {105, 105}, {false, true, true}, {0, 26, 105, 78}},
             Case{{100, 200}, {105, 105}, {false, true, false}, {0, 0, 52, 105}},
             Case{{50, 40}, {105, 105}, {false, true, false}, {0, 0, 50, 40}},
             Case{{50, 40}, {100, 80}, {false, false, true}, {25, 20, 75, 60}},
             Case{{50, 40}, {100, 80}, {true, false, false}, {0, 0, 100, 80}},
             Case{{0, 0}, {100, 80}, {true, true, false}, {0, 0, 100, 80}},
         }) {
        EXPECT_EQ(
            PictureDestRect(c.picture.width(), c.picture.height(), c.area.width(), c.area.height(), c.fit),
            c.expected)
            << c.picture.width() << "x" << c.picture.height();
    }
}

}  // namespace
}  // namespace kwo::ui
