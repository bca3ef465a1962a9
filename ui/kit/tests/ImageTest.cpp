#include "ui/kit/WendrixImage.h"
#include "ui/kit/WendrixImageBtn.h"
#include "ui/kit/testing/ScreenTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace kwo::ui {
namespace {

QImage Solid(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// The bounding box of the pixels that are not transparent.
QRect Drawn(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ImageTest, PlacementOfThePicture) {
    struct Case {
        const char* name;
        QSize picture;
        QSize control;
        ImageDisplayOptions options;
        QRect expected;
    };
    const Case cases[] = {
        {"proportional centred",
         {200, 100},
         {105, 105},
         {.center = true, .proportional = true},
         {0, 26, 105, 52}},
        {"stretch to 50 percent",
         {40, 40},
         {100, 100},
         {.stretch = true, .stretchValueX = 50},
         {25, 0, 50, 100}},
        {"natural size", {30, 20}, {105, 105}, {}, {0, 0, 30, 20}},
        {"centred natural", {30, 20}, {100, 100}, {.center = true}, {35, 40, 30, 20}},
        {"tiled over the whole area", {30, 20}, {100, 50}, {.tile = true}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        TWendrixImage image;
        image.resize(c.control);
        image.SetPicture(Solid(c.picture.width(), c.picture.height(), Qt::red));
        image.SetCenter(c.options.center);
        image.SetProportional(c.options.proportional);
        image.SetStretch(c.options.stretch);
        image.SetTile(c.options.tile);
        image.SetStretchValueX(c.options.stretchValueX);
        EXPECT_EQ(Drawn(image.ComposeImage(c.control.width(), c.control.height())), c.expected) << c.name;
    }
}

TEST(ImageTest, EffectsAndOpacity) {
    TWendrixImage image;
    image.resize(10, 10);
    image.SetStretch(true);
    image.SetPicture(Solid(10, 10, QColor(200, 100, 50)));
    image.SetGray(true);
    image.SetBrightValue(10);
    image.SetInvert(true);
    const QRgb p = image.ComposeImage(10, 10).pixel(5, 5);
    const int gray = (200 * 30 + 100 * 59 + 50 * 11) / 100;
    EXPECT_EQ(qRed(p), 255 - (gray + 10));
    EXPECT_EQ(qRed(p), qBlue(p));
    EXPECT_EQ(qAlpha(p), 255);

    QWidget back;
    back.resize(10, 10);
    back.setStyleSheet("background: rgb(0, 0, 255)");
    auto* over = new TWendrixImage(&back);
    over->resize(10, 10);
    over->SetStretch(true);
    over->SetPicture(Solid(10, 10, QColor(255, 0, 0)));
    for (auto [value, red] : {std::pair{255, 255}, std::pair{0, 0}}) {
        over->SetTransparentValue(value);
        const QRgb q = testing::Render(back).pixel(5, 5);
        EXPECT_NEAR(qRed(q), red, 1) << value;
        EXPECT_NEAR(qBlue(q), 255 - red, 1) << value;
    }
}

TEST(ImageTest, ItemsDrawWithTheirOwnOptions) {
    TWendrixImage image;
    image.resize(100, 100);
    image.SetStretch(true);
    TWendrixImageItem& first = image.AddItem();
    image.SetStretch(false);
    TWendrixImageItem& second = image.AddItem();
    EXPECT_EQ(first.Name(), "Image0");
    EXPECT_EQ(second.Name(), "Image1");
    EXPECT_TRUE(first.Options().stretch);
    EXPECT_FALSE(second.Options().stretch);
    first.SetPicture(Solid(10, 10, Qt::green));
    second.SetPicture(Solid(10, 10, Qt::green));
    image.SetImageIndex(0);
    EXPECT_EQ(Drawn(image.ComposeImage(100, 100)), QRect(0, 0, 100, 100));
    image.SetImageIndex(1);
    EXPECT_EQ(Drawn(image.ComposeImage(100, 100)), QRect(0, 0, 10, 10));
    image.SetImageIndex(5);
    EXPECT_TRUE(Drawn(image.ComposeImage(100, 100)).isEmpty()) << "an index beyond the list shows no picture";
}

TEST(ImageTest, CaptionOfADisabledImageIsGreyed) {
    TWendrixImage image;
    image.resize(120, 30);
    image.SetCaption(QStringLiteral("选择地区"));
    image.SetFontColor(RGBColor(255, 0, 0));
    auto reds = [&] {
        const QImage a = image.ComposeImage(120, 30);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb p = a.pixel(x, y);
                if (qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 60)
                    ++n;
            }
        return n;
    };
    EXPECT_GT(reds(), 0);
    image.setEnabled(false);
    EXPECT_EQ(reds(), 0);
}

struct ButtonRow {
    ButtonRow() {
        parent.resize(300, 100);
        for (auto*& b : buttons) {
            b = new TWendrixImageButton(&parent);
            b->SetPicNormal(Solid(40, 20, Qt::gray));
            b->PicMouseOver().SetPicture(Solid(4, 4, Qt::yellow));
        }
        buttons[1]->move(100, 0);
        parent.show();
    }
    QWidget parent;
    TWendrixImageButton* buttons[2] = {};
};

TEST(ImageButtonTest, PicturesFollowTheMouse) {
    ButtonRow row;
    TWendrixImageButton& b = *row.buttons[0];
    EXPECT_EQ(b.size(), QSize(40, 20)) << "takes the normal picture's size";
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &enter);
    EXPECT_EQ(b.ImageIndex(), TXPCustomImageButton::kMouseOver);
    QTest::mousePress(&b, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(b.ImageIndex(), TXPCustomImageButton::kMouseOver) << "no down picture";
    QSignalSpy clicks(&b, &TXPCustomImageButton::OnClick);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(b.ImageIndex(), TXPCustomImageButton::kNormal) << "over was already shown";
    EXPECT_EQ(clicks.count(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    EXPECT_EQ(b.ImageIndex(), TXPCustomImageButton::kNormal);
}

TEST(ImageButtonTest, DisablingShowsAGreyCopyOfTheNormalPicture) {
    ButtonRow row;
    TWendrixImageButton& b = *row.buttons[0];
    b.SetPicNormal(Solid(40, 20, QColor(200, 0, 0)));
    b.setEnabled(false);
    EXPECT_EQ(b.ImageIndex(), TXPCustomImageButton::kDisabled);
    EXPECT_TRUE(b.PicDisabled().Options().gray);
    const QRgb grey = b.ComposeImage(40, 20).pixel(5, 5);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    b.setEnabled(true);
    EXPECT_EQ(b.ImageIndex(), TXPCustomImageButton::kNormal);
    EXPECT_EQ(qRed(b.ComposeImage(40, 20).pixel(5, 5)), 200);
    EXPECT_FALSE(b.PicDisabled().IsEmpty());
}

TEST(ImageButtonTest, GroupedButtonsLatchExclusively) {
    ButtonRow row;
    auto [a, b] = row.buttons;
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    a->PicMouseDown().SetPicture(Solid(4, 4, Qt::blue));
    b->PicMouseDown().SetPicture(Solid(4, 4, Qt::blue));
    QTest::mouseClick(a, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(a->Downed());
    EXPECT_EQ(a->ImageIndex(), TXPCustomImageButton::kMouseDown);
    QTest::mouseClick(b, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(b->Downed());
    EXPECT_FALSE(a->Downed());
    EXPECT_EQ(a->ImageIndex(), TXPCustomImageButton::kNormal);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b, &enter);
    EXPECT_EQ(b->ImageIndex(), TXPCustomImageButton::kMouseDown)
        << "hovering a latched button changes nothing";
}

TEST(ImageButtonTest, IconIsCentredOverThePicture) {
    TWendrixImageButton b;
    b.SetPicNormal(Solid(40, 20, Qt::gray));
    b.SetIcon(Solid(4, 4, Qt::red));
    b.SetIconOffset(3, 0);
    const QImage shown = testing::Render(b);
    EXPECT_EQ(shown.pixel(18 + 3, 8), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixel(17, 8), QColor(Qt::gray).rgb());
}

}  // namespace
}  // namespace kwo::ui
