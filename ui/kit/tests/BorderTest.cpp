#include "ui/kit/WendrixCommon.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwo::ui {
namespace {

using enum TFrameStyleEx;

constexpr TColor kBack = RGBColor(1, 2, 3);

QImage Blank(int w = 10, int h = 10) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ToQColor(kBack));
    return image;
}

struct Probe {
    int x, y;
    TColor expected;
};

void ExpectPixels(const QImage& image, const std::vector<Probe>& probes, const char* what) {
    for (const Probe& p : probes)
        EXPECT_EQ(PixelColor(image, p.x, p.y), ColorToRGB(p.expected)) << what << " at " << p.x << "," << p.y;
}

TEST(ColorTest, HlsConversionOfPrimariesAndGrey) {
    struct Case {
        TColor color;
        HLSColor hls;
    };
    for (const Case& c :
         {Case{RGBColor(255, 0, 0), {0, 240, 120}}, Case{RGBColor(0, 255, 0), {80, 240, 120}},
          Case{RGBColor(0, 0, 255), {160, 240, 120}}, Case{RGBColor(128, 128, 128), {0, 0, 120}},
          Case{clWhite, {0, 0, 240}}, Case{clBlack, {0, 0, 0}}}) {
        EXPECT_EQ(ColorToHLS(c.color), c.hls) << std::hex << c.color;
    }
}

TEST(ColorTest, HueTwoThirtyNineIsPaintedLikeHueZero) {
    EXPECT_EQ(HLSToColor(239, 240, 120), HLSToColor(0, 240, 120));
    EXPECT_EQ(HLSToColor(0, 240, 120), RGBColor(255, 0, 0));
}

TEST(ColorTest, LightnessChangesClampAndZeroKeepsTheColour) {
    EXPECT_EQ(DarkenColor(RGBColor(30, 60, 90), 255), clBlack);
    EXPECT_EQ(LightenColor(clWhite, 10), clWhite);
    EXPECT_EQ(AdjustColorLightness(clBtnFace, 0), clBtnFace);  // a system colour stays unconverted
    EXPECT_EQ(AdjustColorLightness(clBtnShadow, 30), RGBColor(192, 192, 192));
    EXPECT_EQ(AdjustColorLightness(RGBColor(160, 160, 160), -30), DarkenColor(RGBColor(160, 160, 160), 30));
    for (TColor c : {RGBColor(66, 133, 244), RGBColor(227, 228, 232), RGBColor(10, 200, 90)}) {
        const HLSColor hls = ColorToHLS(c);
        const TColor back = HLSToColor(hls.hue, hls.saturation, hls.lightness);
        EXPECT_NEAR(GetRValue(back), GetRValue(c), 3);
        EXPECT_NEAR(GetGValue(back), GetGValue(c), 3);
        EXPECT_NEAR(GetBValue(back), GetBValue(c), 3);
    }
}

TEST(ColorTest, ThemeColorKindIgnoresCase) {
    EXPECT_EQ(GetThemeColorKind("Metallic"), 2);
    EXPECT_EQ(GetThemeColorKind("homestead"), 1);
    EXPECT_EQ(GetThemeColorKind("NormalColor"), 0);
    EXPECT_EQ(GetThemeColorKind(), 0);
}

TEST(BorderTest, RingsOnOneSideMoveOnlyThatSide) {
    QImage image = Blank();
    GdiCanvas canvas(image);
    const TRect r = DrawBorderRings(canvas, {0, 0, 10, 10}, clWhite, clBlack, 3, sdLeft);
    EXPECT_EQ(r, (TRect{3, 0, 10, 10}));
    ExpectPixels(image, {{0, 0, clWhite}, {2, 9, clWhite}, {3, 5, kBack}, {9, 0, kBack}}, "three left lines");
    EXPECT_EQ(DrawBorderRings(canvas, {0, 0, 10, 10}, clWhite, clBlack, 0, kAllSides), (TRect{0, 0, 10, 10}));
}

TEST(BorderTest, LinesLeaveOutTheirEndPixel) {
    QImage image = Blank();
    GdiCanvas canvas(image);
    const TRect r = DrawBorderSides(canvas, {2, 2, 8, 8}, clWhite, clBlack, kAllSides);
    EXPECT_EQ(r, (TRect{3, 3, 7, 7}));
    ExpectPixels(image,
                 {{2, 2, clWhite},
                  {2, 6, clWhite},
                  {7, 2, clBlack},
                  {2, 7, clBlack},
                  {7, 7, clBlack},
                  {8, 2, kBack},
                  {2, 8, kBack},
                  {8, 8, kBack},
                  {3, 3, kBack}},
                 "ring");
}

TEST(BorderTest, FrameStylesDrawTheirRingColours) {
    struct Case {
        TFrameStyleEx style;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {fsRaised,
         {{0, 0, cl3DLight},
          {9, 0, cl3DDkShadow},
          {0, 9, cl3DDkShadow},
          {1, 1, clBtnHighlight},
          {8, 8, clBtnShadow},
          {2, 2, kBack}}},
        {fsLowered, {{0, 0, clBtnShadow}, {9, 9, clBtnHighlight}, {1, 1, cl3DDkShadow}, {8, 8, cl3DLight}}},
        {fsButtonUp, {{0, 0, clBtnHighlight}, {9, 9, cl3DDkShadow}, {1, 1, cl3DLight}, {8, 8, clBtnShadow}}},
        {fsButtonDown, {{0, 0, clBtnText}, {9, 9, clBtnText}, {1, 1, clBtnShadow}, {8, 8, clBtnShadow}}},
        {fsGroove,
         {{0, 0, clBtnShadow},
          {1, 1, clBtnHighlight},
          {9, 9, clBtnHighlight},
          {8, 8, clBtnShadow},
          {9, 0, clBtnHighlight},
          {0, 9, clBtnHighlight},
          {8, 1, clBtnShadow}}},
        {fsBump, {{0, 0, clBtnHighlight}, {1, 1, clBtnShadow}, {9, 9, clBtnShadow}, {8, 8, clBtnHighlight}}},
        {fsNone, {{0, 0, kBack}, {9, 9, kBack}}},
    };
    for (const Case& c : cases) {
        QImage image = Blank();
        GdiCanvas canvas(image);
        const TRect r = DrawFrameStyle(canvas, {0, 0, 10, 10}, c.style, kAllSides);
        ExpectPixels(image, c.probes, "style");
        const TRect expected = c.style == fsNone ? TRect{0, 0, 10, 10} : TRect{2, 2, 8, 8};
        EXPECT_EQ(r, expected) << static_cast<int>(c.style);
    }
}

TEST(BorderTest, GrooveClosesItsRingsWhereASideIsMissing) {
    QImage image = Blank();
    GdiCanvas canvas(image);
    const TRect r = DrawFrameStyle(canvas, {0, 0, 10, 10}, fsGroove, sdLeft | sdTop);
    EXPECT_EQ(r, (TRect{2, 2, 10, 10}));
    ExpectPixels(image, {{9, 0, clBtnShadow}, {0, 9, clBtnShadow}, {9, 5, kBack}}, "groove left and top");
}

TEST(BorderTest, PanelBorderStylesFromOutsideIn) {
    const TColor flat = AdjustColorLightness(clBtnShadow, 30);
    const TColor parent = RGBColor(250, 0, 0);
    const TColor face = RGBColor(0, 250, 0);
    const TColor border = RGBColor(0, 0, 250);
    struct Case {
        const char* name;
        PanelBorder border;
        TRect expected;
        std::vector<Probe> probes;
    };
    auto with = [&](TFrameStyleEx outer, TFrameStyleEx inner, int width) {
        PanelBorder b;
        b.outer = outer;
        b.inner = inner;
        b.borderWidth = width;
        b.color = face;
        b.parentColor = parent;
        b.borderColor = border;
        b.bevelWidth = 2;
        return b;
    };
    const std::vector<Case> cases = {
        {"nothing", with(fsNone, fsNone, 0), {0, 0, 10, 10}, {{0, 0, kBack}, {5, 5, kBack}}},
        {"flat", with(fsFlat, fsNone, 0), {1, 1, 9, 9}, {{0, 0, flat}, {9, 9, flat}, {1, 1, kBack}}},
        {"flat bold and border width",
         with(fsFlatBold, fsNone, 1),
         {3, 3, 7, 7},
         {{1, 1, flat}, {2, 2, border}, {3, 3, kBack}}},
        {"rounded",
         with(fsFlatRounded, fsNone, 0),
         {2, 2, 8, 8},
         {{0, 0, parent},
          {1, 1, flat},
          {0, 5, flat},
          {1, 5, face},
          {0, 1, parent},
          {8, 8, flat},
          {9, 9, parent},
          {2, 2, kBack}}},
        {"status",
         with(fsStatus, fsPopup, 0),
         {4, 4, 6, 6},
         {{0, 0, clBtnShadow}, {1, 9 - 1, clBtnHighlight}, {2, 2, clBtnHighlight}, {7, 7, clBtnShadow}}},
        {"inner flat", with(fsNone, fsFlat, 2), {3, 3, 7, 7}, {{0, 0, border}, {2, 2, flat}}},
    };
    for (const Case& c : cases) {
        QImage image = Blank();
        GdiCanvas canvas(image);
        EXPECT_EQ(DrawPanelBorder(canvas, {0, 0, 10, 10}, c.border), c.expected) << c.name;
        ExpectPixels(image, c.probes, c.name);
    }
}

TEST(BorderTest, RoundedInnerFlatLeavesOutTheCorners) {
    PanelBorder b;
    b.inner = fsFlat;
    b.roundedInner = true;
    QImage image = Blank();
    GdiCanvas canvas(image);
    EXPECT_EQ(DrawPanelBorder(canvas, {0, 0, 10, 10}, b), (TRect{1, 1, 9, 9}));
    const TColor flat = AdjustColorLightness(clBtnShadow, 30);
    ExpectPixels(image, {{0, 0, kBack}, {9, 9, kBack}, {0, 1, flat}, {1, 0, flat}, {9, 8, flat}},
                 "rounded inner");
}

TEST(BorderTest, StyleWidthsForTheClientArea) {
    EXPECT_EQ(FrameStyleWidth(fsNone, 3), 0);
    EXPECT_EQ(FrameStyleWidth(fsFlat, 3), 1);
    EXPECT_EQ(FrameStyleWidth(fsStatus, 3), 3);
    EXPECT_EQ(FrameStyleWidth(fsFlatRounded, 3), 2);
    EXPECT_EQ(FrameStyleWidth(fsRaised, 3), 2);
}

}  // namespace
}  // namespace kwo::ui
