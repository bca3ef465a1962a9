#pragma once
// Colour arithmetic in hue-lightness-saturation space, the panels' frame styles and border drawing, and
// the desktop queries the kit's controls read.

#include "ui/kit/GdiCanvas.h"

#include <QFont>
#include <QWidget>

#include <cstdint>

namespace kwo::ui {

enum class TFrameStyleEx {
    fsNone,
    fsFlat,
    fsGroove,
    fsBump,
    fsLowered,
    fsButtonDown,
    fsRaised,
    fsButtonUp,
    fsStatus,
    fsPopup,
    fsFlatBold,
    fsFlatRounded,
};

enum TSide : uint8_t { sdLeft = 1, sdTop = 2, sdRight = 4, sdBottom = 8 };
using TSides = uint8_t;
inline constexpr TSides kAllSides = sdLeft | sdTop | sdRight | sdBottom;
constexpr bool HasSide(TSides sides, TSide side) {
    return (sides & side) != 0;
}

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TAlignmentVertical { avTop, avCenter, avBottom };

// Hue, saturation and lightness on a 0..240 scale (lightness may read above 240 after LightenColor).
struct HLSColor {
    uint8_t hue = 0;
    uint8_t saturation = 0;
    uint8_t lightness = 0;
    friend bool operator==(const HLSColor&, const HLSColor&) = default;
};

HLSColor ColorToHLS(TColor color);
TColor HLSToColor(uint8_t hue, uint8_t saturation, uint8_t lightness);
TColor DarkenColor(TColor color, uint8_t amount);
TColor LightenColor(TColor color, uint8_t amount);
// Darkens for a negative amount, lightens for a positive one; 0 returns the colour as it is.
TColor AdjustColorLightness(TColor color, int amount);

// Each routine returns the rectangle left inside what it drew.
TRect DrawBorderSides(GdiCanvas& canvas, const TRect& rect, TColor topLeft, TColor bottomRight, TSides sides);
TRect DrawBorderRings(GdiCanvas& canvas, const TRect& rect, TColor topLeft, TColor bottomRight, int count,
                      TSides sides);
TRect DrawBevelFrame(GdiCanvas& canvas, const TRect& rect, bool lowered, TSides sides);
TRect DrawButtonFrame(GdiCanvas& canvas, const TRect& rect, bool down, TSides sides);
TRect DrawFrameStyle(GdiCanvas& canvas, const TRect& rect, TFrameStyleEx style, TSides sides);
TRect DrawRoundedFlatFrame(GdiCanvas& canvas, const TRect& rect, TColor color, TSides sides);

struct PanelBorder {
    TFrameStyleEx outer = TFrameStyleEx::fsNone;
    TFrameStyleEx inner = TFrameStyleEx::fsNone;
    int borderWidth = 0;
    TSides sides = kAllSides;
    int bevelWidth = 1;
    TColor borderColor = 0x008E8E8E;
    TColor highlight = clBtnHighlight;
    TColor shadow = clBtnShadow;
    TColor flatColor = clBtnShadow;
    int flatColorAdjustment = 30;
    TColor color = clBtnFace;
    TColor parentColor = clBtnFace;
    bool transparent = false;
    bool roundedInner = false;
};
// Outer style, border-width rings and inner style, from the outside in.
TRect DrawPanelBorder(GdiCanvas& canvas, const TRect& rect, const PanelBorder& border);
// The pixels a style takes on each side it is drawn on.
int FrameStyleWidth(TFrameStyleEx style, int bevelWidth);

constexpr int IntMin(int a, int b) {
    return a < b ? a : b;
}
constexpr int IntMax(int a, int b) {
    return a > b ? a : b;
}
constexpr int RectWidth(const TRect& r) {
    return r.Right - r.Left;
}
constexpr int RectHeight(const TRect& r) {
    return r.Bottom - r.Top;
}
bool IsEnabledControl(const QWidget* control);

// A font turned by |angle| degrees: the painter turns by `angle` when it draws with it.
struct RotatedFont {
    QFont font;
    int angle = 0;
};
RotatedFont CreateRotatedFont(const QFont& font, int angle);
void DrawRotatedText(QPainter& painter, const RotatedFont& font, QPoint origin, const QString& text);

// Desktop queries, read once: whether the screen shows full colour, and the theme colour kind
// (0 normal, 1 "HOMESTEAD", 2 "METALLIC"), which a Linux desktop does not have.
bool IsFullColorSupported();
int GetThemeColorKind(const QString& themeColorName = {});
int ThemeColorKind();
bool FullColorSupported();

// Whether the controls follow the desktop's visual themes (the theme-aware gradients use the caption
// colours then). Off unless the program turns it on.
bool VisualThemesEnabled();
void SetVisualThemesEnabled(bool enabled);

}  // namespace kwo::ui
