#include "ui/kit/WendrixPanel.h"
#include "ui/kit/testing/ScreenTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace kwo::ui {
namespace {

using enum TFrameStyleEx;

TColor At(const QImage& image, int x, int y) {
    return PixelColor(image, x, y);
}

TEST(PanelTest, FrameStylesAndTheClientAreaInsideThem) {
    struct Case {
        TFrameStyleEx outer;
        TFrameStyleEx inner;
        int borderWidth;
        int inset;
        TColor corner;
    };
    for (const Case& c : {Case{fsNone, fsNone, 0, 0, clBtnFace}, Case{fsRaised, fsNone, 0, 2, cl3DLight},
                          Case{fsFlat, fsLowered, 3, 6, AdjustColorLightness(clBtnShadow, 30)},
                          Case{fsStatus, fsNone, 0, 1, clBtnShadow}}) {
        TWendrixPanel panel;
        panel.resize(40, 30);
        panel.SetBorderOuter(c.outer);
        panel.SetBorderInner(c.inner);
        panel.SetBorderWidth(c.borderWidth);
        EXPECT_EQ(panel.contentsRect(), QRect(c.inset, c.inset, 40 - 2 * c.inset, 30 - 2 * c.inset));
        const QImage image = panel.PaintControlBmp();
        EXPECT_EQ(At(image, 0, 0), ColorToRGB(c.corner)) << static_cast<int>(c.outer);
        EXPECT_EQ(At(image, 20, 15), ColorToRGB(clBtnFace));
    }
}

TEST(PanelTest, BorderSidesLimitTheFrame) {
    TWendrixPanel panel;
    panel.resize(40, 30);
    panel.SetBorderOuter(fsFlat);
    panel.SetBorderSides(sdTop);
    EXPECT_EQ(panel.contentsMargins(), QMargins(0, 1, 0, 0));
    const QImage image = panel.PaintControlBmp();
    EXPECT_EQ(At(image, 20, 0), AdjustColorLightness(clBtnShadow, 30));
    EXPECT_EQ(At(image, 0, 15), ColorToRGB(clBtnFace));
}

TEST(PanelTest, GradientFollowsTheThemeWhenThemeAware) {
    TWendrixPanel panel;
    panel.resize(50, 20);
    panel.SetUseGradients(true);
    panel.SetGradientDirection(TGradientDirection::gdVerticalEnd);
    panel.SetGradientColorStart(RGBColor(0, 0, 0));
    panel.SetGradientColorStop(RGBColor(250, 0, 0));
    QImage image = panel.PaintControlBmp();
    EXPECT_EQ(At(image, 49, 10), RGBColor(250, 0, 0));
    EXPECT_LT(GetRValue(At(image, 0, 10)), 10);
    SetVisualThemesEnabled(true);
    image = panel.PaintControlBmp();
    EXPECT_EQ(At(image, 49, 10), ColorToRGB(clInactiveCaption));
    panel.SetThemeAware(false);
    image = panel.PaintControlBmp();
    EXPECT_EQ(At(image, 49, 10), RGBColor(250, 0, 0));
    SetVisualThemesEnabled(false);
}

TEST(PanelTest, TransparencyShowsTheParent) {
    QWidget parent;
    parent.resize(60, 40);
    parent.setStyleSheet("background: rgb(0, 0, 200)");
    auto* panel = new TWendrixPanel(&parent);
    panel->resize(60, 40);
    panel->SetColor(RGBColor(200, 0, 0));
    panel->SetCaption("X");
    panel->SetTransparent(true);
    QImage image = testing::Render(parent);
    EXPECT_EQ(At(image, 5, 5), RGBColor(0, 0, 200));
    EXPECT_EQ(At(image, 30, 20), At(image, 5, 5)) << "no caption either";
    panel->SetTransparentValue(128);
    image = testing::Render(parent);
    EXPECT_NEAR(GetRValue(At(image, 5, 5)), 100, 2);
    EXPECT_NEAR(GetBValue(At(image, 5, 5)), 100, 2);
}

TEST(PanelTest, CentredPictureAtNaturalSize) {
    TWendrixPanel panel;
    panel.resize(100, 80);
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    panel.SetBackgroundPicture(picture);
    panel.SetBackgroundOptions(poCenter);
    const QImage image = panel.PaintControlBmp();
    EXPECT_EQ(At(image, 40, 35), RGBColor(0, 255, 0));
    EXPECT_EQ(At(image, 59, 44), RGBColor(0, 255, 0));
    EXPECT_EQ(At(image, 39, 35), clBlack) << "outside the picture nothing is filled";
    EXPECT_EQ(qAlpha(image.pixel(39, 35)), 0);
}

TEST(PanelTest, UpdatePaintNestsAndChildrenKeepTheirOwnDisabledState) {
    TWendrixPanel panel;
    panel.BeginUpdatePaint();
    panel.BeginUpdatePaint();
    panel.EndUpdatePaint();
    EXPECT_FALSE(panel.updatesEnabled());
    panel.EndUpdatePaint();
    EXPECT_TRUE(panel.updatesEnabled());
    panel.EndUpdatePaint();
    EXPECT_EQ(panel.UpdatePaintCount(), 0);

    auto* a = new QLabel(&panel);
    auto* b = new QLabel(&panel);
    b->setEnabled(false);
    panel.setEnabled(false);
    panel.setEnabled(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
}

TEST(PanelTest, AttachedHorizontalBarScrollsWideChildren) {
    QWidget form;
    form.resize(400, 300);
    auto* panel = new TWendrixPanel(&form);
    panel->resize(200, 100);
    auto* bar = new TWendrixScrollBar(&form);
    bar->SetKind(TScrollBarKind::sbHorizontal);
    bar->setGeometry(0, 100, 200, 10);
    auto* wide = new QLabel(panel);
    wide->setGeometry(250, 10, 50, 20);
    form.show();
    panel->SetHScrollBar(bar);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 299);
    EXPECT_EQ(bar->PageSize(), 200);
    EXPECT_EQ(bar->Position(), 0);

    bar->SetPosition(60);
    EXPECT_EQ(wide->x(), 190);
    // Wide enough again: the children move back and the bar goes away, reset.
    panel->resize(400, 100);
    EXPECT_EQ(wide->x(), 250);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->Max(), 0);
    EXPECT_EQ(bar->PageSize(), 0);
    EXPECT_EQ(bar->Position(), 0);
}

TEST(PanelTest, ScreenshotOfPanels) {
    TWendrixPanel form;
    form.resize(360, 200);
    form.SetColor(clWhite);
    form.SetBorderOuter(fsFlat);
    auto* top = new TWendrixPanel(&form);
    top->SetAlign(TAlign::alTop);
    top->resize(10, 44);
    top->SetUseGradients(true);
    top->SetGradientColorStart(RGBColor(0x42, 0x85, 0xF4));
    top->SetGradientColorStop(RGBColor(0xBB, 0xD3, 0xFB));
    top->SetGradientDirection(TGradientDirection::gdVerticalEnd);
    top->SetCaption(QStringLiteral("扣缴申报"));
    top->SetFontColor(clWhite);
    auto* box = new TWendrixPanel(&form);
    box->setGeometry(20, 60, 150, 120);
    box->SetBorderOuter(fsFlatRounded);
    box->SetBorderWidth(1);
    box->SetUseGradients(true);
    box->SetGradientDirection(TGradientDirection::gdSquareBox);
    box->SetCaption(QStringLiteral("综合所得\n预扣预缴"));
    auto* groove = new TWendrixPanel(&form);
    groove->setGeometry(190, 60, 150, 120);
    groove->SetBorderOuter(fsGroove);
    groove->SetBorderInner(fsLowered);
    groove->SetAlignmentVertical(TAlignmentVertical::avBottom);
    groove->SetCaption(QStringLiteral("已申报"));
    form.show();
    EXPECT_EQ(top->geometry(), QRect(1, 1, 358, 44));
    EXPECT_FALSE(testing::SaveScreenshot(form, "panels").isEmpty());
}

}  // namespace
}  // namespace kwo::ui
