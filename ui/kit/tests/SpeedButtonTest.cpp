#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/KitDrawing.h"
#include "ui/kit/ModalSpeedButton.h"
#include "ui/kit/testing/ScreenTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace kwo::ui {
namespace {

using enum TModalButtonKind;

TColor At(const QImage& image, int x, int y) {
    return PixelColor(image, x, y);
}

TEST(KitDrawingTest, RoundedEditFrameCornersFollowThePixelMap) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    GdiCanvas canvas(image);
    const TColor inner = RGBColor(0, 0, 200);
    const TColor outer = RGBColor(200, 0, 0);
    DrawRoundedEditFrame(canvas, {0, 0, 10, 10}, inner, outer);
    for (QPoint corner : {QPoint(0, 0), QPoint(9, 9), QPoint(9, 0), QPoint(0, 9)}) {
        const int sx = corner.x() == 0 ? 1 : -1;
        const int sy = corner.y() == 0 ? 1 : -1;
        auto px = [&](int dx, int dy) { return At(image, corner.x() + sx * dx, corner.y() + sy * dy); };
        EXPECT_EQ(px(0, 0), clWhite);
        EXPECT_EQ(px(2, 0), clWhite);
        EXPECT_EQ(px(1, 1), clWhite);
        EXPECT_EQ(px(2, 1), outer);
        EXPECT_EQ(px(1, 2), outer);
        EXPECT_EQ(px(2, 2), inner);
        EXPECT_EQ(px(3, 2), outer);
        EXPECT_EQ(px(2, 3), outer);
        EXPECT_EQ(px(3, 0), outer) << "the ring itself";
        EXPECT_EQ(px(3, 1), inner);
    }
    EXPECT_EQ(At(image, 5, 5), clBlack);
}

TEST(KitDrawingTest, DisabledCornersAreShadedOnlyForTheGreyFace) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    GdiCanvas canvas(image);
    DrawRoundedFrame(canvas, {0, 0, 20, 10}, 16024898, 0, 1, false);
    EXPECT_EQ(At(image, 0, 0), clBlack);
    DrawRoundedFrame(canvas, {0, 0, 20, 10}, 15262947, 0, 1, false);
    EXPECT_EQ(At(image, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(image, 1, 0), 0xFBF9F9u);
    EXPECT_EQ(At(image, 17, 1), 0xF1EDECu);
    EXPECT_EQ(At(image, 19, 9), 0xFFFFFFu);
    EXPECT_EQ(At(image, 2, 7), 0xF5F2F0u);
    EXPECT_EQ(At(image, 3, 3), clBlack);
}

TEST(KitDrawingTest, ChevronWidestPixels) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    GdiCanvas canvas(image);
    DrawChevron(canvas, {20, 10}, true, clWhite);
    EXPECT_EQ(At(image, 16, 14), clWhite);
    EXPECT_EQ(At(image, 24, 14), clWhite);
    EXPECT_EQ(At(image, 20, 10), clWhite);
    EXPECT_EQ(At(image, 20, 11), clBlack);
    DrawChevron(canvas, {20, 25}, false, clWhite);
    EXPECT_EQ(At(image, 16, 21), clWhite);
}

TEST(SpeedButtonTest, FaceColoursByKindAndState) {
    struct Case {
        TModalButtonKind kind;
        bool enabled;
        bool hot;
        TColor face;
        TColor border;
    };
    for (const Case& c :
         {Case{mbkCancel, true, false, 16777215, 16024898}, Case{mbkCancel, true, true, 16774378, 16024898},
          Case{mbkOK, true, false, 14382133, 14382133}, Case{mbkOK, true, true, 14382133, 14382133},
          Case{mbkClose, true, false, 16777215, 14277081}, Case{mbkClose, true, true, 16381684, 14210001},
          Case{mbkNext, true, false, 16777215, 551935}, Case{mbkNormal, false, false, 16118512, 15262947}}) {
        TKWOSpeedButton button;
        button.resize(80, 32);
        button.SetColor(255);  // the kit face ignores Color
        button.SetButtonKind(c.kind);
        button.setEnabled(c.enabled);
        if (c.hot) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&button, &enter);
        }
        ASSERT_EQ(button.Hot(), c.hot);
        const QImage image = button.PaintButton();
        EXPECT_EQ(At(image, 40, 4), c.face) << static_cast<int>(c.kind);
        if (c.enabled) {
            EXPECT_EQ(At(image, 40, 1), c.border) << "inner ring " << static_cast<int>(c.kind);
        }
        EXPECT_EQ(At(image, 0, 0), clWhite) << "rounded corner";
    }
}

TEST(SpeedButtonTest, EnterAndSpaceClickOncePerKeyPress) {
    TKWOSpeedButton button;
    button.SetCaption("确定");
    button.show();
    button.setFocus();
    QSignalSpy clicks(&button, &TKWOSpeedButton::OnClick);
    QTest::keyPress(&button, Qt::Key_Space);
    EXPECT_TRUE(button.Down());
    QTest::keyPress(&button, Qt::Key_Space, Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&button, &repeat);
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyRelease(&button, Qt::Key_Space);
    EXPECT_FALSE(button.Down());
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 4);
    QTest::keyClick(&button, Qt::Key_A);
    EXPECT_EQ(clicks.count(), 4);
}

TEST(SpeedButtonTest, MouseClickAndGroups) {
    QWidget parent;
    auto* first = new TKWOSpeedButton(&parent);
    auto* second = new TKWOSpeedButton(&parent);
    second->move(100, 0);
    parent.show();
    QSignalSpy clicks(first, &TKWOSpeedButton::OnClick);
    QTest::mouseClick(first, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(first->Down()) << "an ungrouped button is down only while pressed";
    QTest::mousePress(first, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(first->Down());
    QTest::mouseRelease(first, Qt::LeftButton, {}, {200, 200});
    EXPECT_EQ(clicks.count(), 1) << "released outside: no click";

    first->SetGroupIndex(1);
    second->SetGroupIndex(1);
    QTest::mouseClick(first, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(first->Down());
    QTest::mouseClick(second, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    QTest::mouseClick(second, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(second->Down());
    second->SetAllowAllUp(true);
    QTest::mouseClick(second, Qt::LeftButton, {}, {10, 10});
    EXPECT_FALSE(second->Down());
}

TEST(SpeedButtonTest, FocusLooksHotAndAcceleratorClicks) {
    QWidget parent;
    auto* button = new TKWOSpeedButton(&parent);
    button->SetCaption("重置(&R)");
    auto* other = new TKWOSpeedButton(&parent);
    other->move(0, 40);
    parent.show();
    QApplication::setActiveWindow(&parent);
    other->setFocus();
    QSignalSpy enter(button, &TKWOSpeedButton::OnMouseEnter);
    QSignalSpy exit(button, &TKWOSpeedButton::OnMouseExit);
    button->setFocus();
    EXPECT_TRUE(button->Hot());
    other->setFocus();
    EXPECT_FALSE(button->Hot());
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(exit.count(), 1);
    QSignalSpy clicks(button, &TKWOSpeedButton::OnClick);
    QTest::keyClick(&parent, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button->Down());
}

TEST(SpeedButtonTest, PresetsSchemesAndSizes) {
    TKWOSpeedButton button;
    button.SetSkinIndex(3);
    EXPECT_EQ(button.Color(), 4676562u);
    button.SetFlat(true);
    EXPECT_EQ(button.SkinIndex(), -1);
    EXPECT_EQ(button.Color(), 4676562u);

    button.SetSkinIndex(12);
    button.setEnabled(false);
    EXPECT_EQ(button.SkinIndex(), 16);
    EXPECT_EQ(button.Color(), 16316664u);
    button.setEnabled(true);
    EXPECT_EQ(button.SkinIndex(), 12);
    EXPECT_EQ(button.FontColor(), 4414927u);

    button.SetColorStyle(TModalColorStyle::lcsUltraFlat2);
    EXPECT_EQ(button.Color(), clBtnFace);
    EXPECT_TRUE(button.Flat());
    EXPECT_EQ(button.Style(), TKWOSpeedButtonStyle::bsNormal);
    EXPECT_EQ(button.SkinIndex(), -1);
    EXPECT_EQ(button.ColorStyle(), TModalColorStyle::lcsUltraFlat2);

    button.show();
    button.SetButtonSize(TKWOSpeedButtonSize::bsMedium);
    EXPECT_EQ(button.width(), 88);
    button.resize(144, 32);
    EXPECT_EQ(button.ButtonSize(), TKWOSpeedButtonSize::bsMedium);
    button.resize(90, 32);
    EXPECT_EQ(button.ButtonSize(), TKWOSpeedButtonSize::bsCustom);
}

TEST(SpeedButtonTest, GlyphStripPicksTheFrameByState) {
    QImage strip(64, 16, QImage::Format_ARGB32);
    const QColor frames[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.setPixel(i * 16 + x, y, frames[i].rgb());
    TKWOSpeedButton button;
    button.resize(100, 32);
    button.SetGlyph(strip);
    EXPECT_EQ(button.NumGlyphs(), 4);
    auto glyphColor = [&] {
        const QImage image = button.PaintButton();
        for (int x = 0; x < 100; ++x)
            if (image.pixelColor(x, 16) == frames[0] || image.pixelColor(x, 16) == frames[1] ||
                image.pixelColor(x, 16) == frames[2] || image.pixelColor(x, 16) == frames[3])
                return image.pixelColor(x, 16);
        return QColor();
    };
    EXPECT_EQ(glyphColor(), frames[0]);
    button.SetDown(true);
    EXPECT_EQ(glyphColor(), frames[2]);
    button.SetDown(false);
    button.setEnabled(false);
    EXPECT_EQ(glyphColor(), frames[1]);
}

TEST(SpeedButtonTest, ModalButtonPaintsFromItsColours) {
    TModalSpeedButton button;
    EXPECT_EQ(button.size(), QSize(67, 22));
    button.SetStyle(TKWOSpeedButtonStyle::bsNormal);
    button.SetHasBorder(true);
    const QImage image = button.PaintButton();
    EXPECT_EQ(At(image, 30, 10), 16571337u);
    EXPECT_EQ(At(image, 0, 5), button.LightColor());
    EXPECT_EQ(At(image, 66, 5), button.ShadowColor());
}

TEST(SpeedButtonTest, ScreenshotOfButtonKinds) {
    QWidget form;
    form.resize(420, 60);
    form.setStyleSheet("background: white");
    int x = 10;
    for (auto [kind, caption] : {std::pair{mbkOK, "确定"}, std::pair{mbkCancel, "取消"},
                                 std::pair{mbkClose, "关闭"}, std::pair{mbkNext, "下一步"}}) {
        auto* b = new TKWOSpeedButton(&form);
        b->SetButtonKind(kind);
        b->SetCaption(QString::fromUtf8(caption));
        b->SetButtonSize(TKWOSpeedButtonSize::bsMedium);
        b->move(x, 14);
        x += 100;
    }
    EXPECT_FALSE(testing::SaveScreenshot(form, "speed_buttons").isEmpty());
}

}  // namespace
}  // namespace kwo::ui
