/*
 * Draws the kit's frames side by side and does the colour arithmetic behind them. The frame
 * functions take a rectangle, paint on its edges and return what is left inside, so calls can be
 * chained from the outside in. DrawBorderSides is the base step; rings, bevels and grooves are
 * built on it, and DrawPanelBorder combines them into a complete panel edge. Shades are made by
 * going to hue, lightness and saturation, moving the lightness and going back. The rest covers
 * rotated text and a few answers about the display and theme.
 */
#include "ui/kit/WendrixCommon.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kwo::ui {

namespace {

uint8_t RoundByte(double v) {
    // Clamping happens before the cast, since a value such as 256 would otherwise wrap round to 0.
    return static_cast<uint8_t>(std::clamp(std::lrint(v), 0L, 255L));
}

struct TwoRing {
    TColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};
constexpr TwoRing kRaised{cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow};
constexpr TwoRing kLowered{clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight};
// Has the same dark colours as kRaised but swaps the two light ones, so the brightest line is on
// the outside.
constexpr TwoRing kButtonUp{clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow};
constexpr TwoRing kButtonDown{clBtnText, clBtnText, clBtnShadow, clBtnShadow};

TRect DrawTwoRing(GdiCanvas& canvas, const TRect& rect, const TwoRing& ring, TSides sides) {
    // The second ring goes into the rectangle the first one returns. That is inset on drawn sides
    // only, so next to a missing side the lines run on to the edge.
    const TRect r = DrawBorderSides(canvas, rect, ring.outerTopLeft, ring.outerBottomRight, sides);
    return DrawBorderSides(canvas, r, ring.innerTopLeft, ring.innerBottomRight, sides);
}

// Two one-pixel frames, shifted against each other by one pixel, make the groove. In a 10 x 10
// rectangle at the origin, a covers 0 to 8 and b covers 1 to 9, so the corners (9, 0) and (0, 9)
// belong to neither frame and are set one by one.
TRect DrawGroove(GdiCanvas& canvas, const TRect& r, TColor a, TColor b, TSides sides) {
    const bool left = HasSide(sides, sdLeft);
    const bool top = HasSide(sides, sdTop);
    const bool right = HasSide(sides, sdRight);
    const bool bottom = HasSide(sides, sdBottom);
    // Single pixels close the rings where a neighbouring side is missing.
    if (right)
        canvas.SetPixel(r.Right - 1, r.Top, b);
    if (top && !right)
        canvas.SetPixel(r.Right - 1, r.Top, a);
    if (bottom)
        canvas.SetPixel(r.Left, r.Bottom - 1, b);
    if (left && !bottom)
        canvas.SetPixel(r.Left, r.Bottom - 1, a);
    if (top && !left)
        canvas.SetPixel(r.Left, r.Top + 1, b);
    if (left && !top)
        canvas.SetPixel(r.Left + 1, r.Top, b);
    if (bottom && !right)
        canvas.SetPixel(r.Right - 1, r.Bottom - 2, a);
    if (right && !bottom)
        canvas.SetPixel(r.Right - 2, r.Bottom - 1, a);
    // The frame in b goes first because the two cross, at (1, 8) and (8, 1) in a 10 x 10
    // rectangle, and a has to win there.
    DrawBorderSides(canvas, {r.Left + 1, r.Top + 1, r.Right, r.Bottom}, b, b, sides);
    DrawBorderSides(canvas, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, a, a, sides);
    return {r.Left + (left ? 2 : 0), r.Top + (top ? 2 : 0), r.Right - (right ? 2 : 0),
            r.Bottom - (bottom ? 2 : 0)};
}

TRect InsetBySides(const TRect& r, int d, TSides sides) {
    return {r.Left + (HasSide(sides, sdLeft) ? d : 0), r.Top + (HasSide(sides, sdTop) ? d : 0),
            r.Right - (HasSide(sides, sdRight) ? d : 0), r.Bottom - (HasSide(sides, sdBottom) ? d : 0)};
}

std::atomic<bool> gVisualThemes{false};

}  // namespace

HLSColor ColorToHLS(TColor color) {
    const TColor c = ColorToRGB(color);
    const double r = GetRValue(c) / 255.0;
    const double g = GetGValue(c) / 255.0;
    const double b = GetBValue(c) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    double h = 0;
    double s = 0;
    // Greys skip this block and keep hue and saturation 0; it would divide by zero for them.
    // Inside it both saturation divisors are above zero, because mx is greater than mn.
    if (mx != mn) {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
        // Reds that lean towards blue come out negative and are moved on by a full turn. RGB(255,
        // 0, 128) gives about -0.084, then 0.916, and ends as hue 220, saturation 240, lightness
        // 120.
        if (h < 0)
            h += 1;
    }
    // lrint rounds ties to even, the rounding these bytes were always made with.
    return {RoundByte(h * 240), RoundByte(s * 240), RoundByte(l * 240)};
}

TColor HLSToColor(uint8_t hue, uint8_t saturation, uint8_t lightness) {
    const double h = hue / 239.0;
    const double s = saturation / 240.0;
    const double l = lightness / 240.0;
    const double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    // Reached with lightness 0, where hue and saturation no longer matter.
    if (m2 <= 0)
        return clBlack;
    const double m1 = 2 * l - m2;
    // The whole part picks the sextant and the fraction f blends within it. Hue 80 with saturation
    // 240 and lightness 120 gives sextant 2 and f of about 0.008; m1 is 0 and m2 is 1, so the
    // result is RGB(0, 255, 2).
    const int sextant = static_cast<int>(6 * h);
    const double f = 6 * h - sextant;
    const double rise = m1 + (m2 - m1) * f;
    const double fall = m2 - (m2 - m1) * f;
    // Which of the four levels each sextant of the hue circle gives red, green and blue.
    enum Level { kLow, kHigh, kRise, kFall };
    static constexpr Level kSextants[6][3] = {
        {kHigh, kRise, kLow}, {kFall, kHigh, kLow}, {kLow, kHigh, kRise},
        {kLow, kFall, kHigh}, {kRise, kLow, kHigh}, {kHigh, kLow, kFall},
    };
    const double levels[] = {m1, m2, rise, fall};
    // A hue byte above 239 reaches sextant 6 (240 gives 6.02), which is past the table. It falls
    // back to row 0, where the colour circle starts again.
    const Level* rgb = kSextants[sextant >= 1 && sextant <= 5 ? sextant : 0];
    // Lightness bytes above 240 can push a level over 1, so it is capped before scaling.
    auto byte = [&](int channel) { return RoundByte(std::min(levels[rgb[channel]], 1.0) * 255); };
    return RGBColor(byte(0), byte(1), byte(2));
}

TColor DarkenColor(TColor color, uint8_t amount) {
    const HLSColor c = ColorToHLS(color);
    // The difference may be negative, and the cast would wrap it to a light value. Lightness 40
    // less 60 stops at 0, which is black.
    return HLSToColor(c.hue, c.saturation, static_cast<uint8_t>(std::max(c.lightness - amount, 0)));
}

TColor LightenColor(TColor color, uint8_t amount) {
    const HLSColor c = ColorToHLS(color);
    return HLSToColor(c.hue, c.saturation, static_cast<uint8_t>(std::min(c.lightness + amount, 255)));
}

TColor AdjustColorLightness(TColor color, int amount) {
    // The limit of 255 keeps the cast from wrapping: -300 darkens by 255, not by 44.
    if (amount < 0)
        return DarkenColor(color, static_cast<uint8_t>(std::min(-amount, 255)));
    if (amount > 0)
        return LightenColor(color, static_cast<uint8_t>(std::min(amount, 255)));
    // With nothing to adjust, the colour comes back exactly as passed, without the rounding of a
    // trip through HLS.
    return color;
}

TRect DrawBorderSides(GdiCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight, TSides sides) {
    if (topLeft != clNone) {
        canvas.SetPenColor(topLeft);
        if (HasSide(sides, sdLeft)) {
            canvas.MoveTo(r.Left, r.Top);
            canvas.LineTo(r.Left, r.Bottom);
        }
        if (HasSide(sides, sdTop)) {
            canvas.MoveTo(r.Left, r.Top);
            canvas.LineTo(r.Right, r.Top);
        }
    }
    // Drawn after the top and left lines, so where all sides are present this colour owns the
    // top-right and bottom-left corner pixels.
    if (bottomRight != clNone) {
        canvas.SetPenColor(bottomRight);
        if (HasSide(sides, sdRight)) {
            canvas.MoveTo(r.Right - 1, r.Top);
            canvas.LineTo(r.Right - 1, r.Bottom);
        }
        if (HasSide(sides, sdBottom)) {
            canvas.MoveTo(r.Left, r.Bottom - 1);
            canvas.LineTo(r.Right, r.Bottom - 1);
        }
    }
    // The inset depends on the sides alone. A pair of lines left out through clNone still takes up
    // its pixel.
    return InsetBySides(r, 1, sides);
}

TRect DrawBorderRings(GdiCanvas& canvas, const TRect& rect, TColor topLeft, TColor bottomRight, int count,
                      TSides sides) {
    TRect r = rect;
    // Each ring starts where the last one ended: two rings on all sides turn (0, 0, 20, 20) into
    // (2, 2, 18, 18). A count of zero or less draws nothing and returns the rectangle unchanged.
    for (int i = 0; i < count; ++i)
        r = DrawBorderSides(canvas, r, topLeft, bottomRight, sides);
    return r;
}

TRect DrawBevelFrame(GdiCanvas& canvas, const TRect& rect, bool lowered, TSides sides) {
    return DrawTwoRing(canvas, rect, lowered ? kLowered : kRaised, sides);
}

TRect DrawButtonFrame(GdiCanvas& canvas, const TRect& rect, bool down, TSides sides) {
    return DrawTwoRing(canvas, rect, down ? kButtonDown : kButtonUp, sides);
}

TRect DrawFrameStyle(GdiCanvas& canvas, const TRect& rect, TFrameStyleEx style, TSides sides) {
    using enum TFrameStyleEx;
    switch (style) {
        case fsLowered:
            return DrawTwoRing(canvas, rect, kLowered, sides);
        case fsRaised:
            return DrawTwoRing(canvas, rect, kRaised, sides);
        case fsButtonDown:
            return DrawTwoRing(canvas, rect, kButtonDown, sides);
        case fsButtonUp:
            return DrawTwoRing(canvas, rect, kButtonUp, sides);
        case fsGroove:
            return DrawGroove(canvas, rect, clBtnShadow, clBtnHighlight, sides);
        case fsBump:
            // The same drawing as the groove with the two colours swapped, which makes the line
            // stand out instead of sinking in.
            return DrawGroove(canvas, rect, clBtnHighlight, clBtnShadow, sides);
        // Flat, status and popup styles need colours that aren't passed in here, so nothing is
        // drawn and the rectangle comes back whole. DrawPanelFrame handles those styles before it
        // calls this function.
        default:
            return rect;
    }
}

TRect DrawRoundedFlatFrame(GdiCanvas& canvas, const TRect& r, TColor color, TSides sides) {
    const bool left = HasSide(sides, sdLeft);
    const bool top = HasSide(sides, sdTop);
    const bool right = HasSide(sides, sdRight);
    const bool bottom = HasSide(sides, sdBottom);
    // Lines stop two pixels short where they meet another drawn side, and one pixel set diagonally
    // inwards closes the corner. At the top left of a frame at the origin, the left line starts at
    // (0, 2), the top line at (2, 0), and the pixel is (1, 1). Next to a missing side, the line
    // runs to the edge.
    const int vTop = top ? r.Top + 2 : r.Top;
    const int vBottom = bottom ? r.Bottom - 2 : r.Bottom;
    const int hLeft = left ? r.Left + 2 : r.Left;
    const int hRight = right ? r.Right - 2 : r.Right;
    canvas.SetPenColor(color);
    if (left) {
        canvas.MoveTo(r.Left, vTop);
        canvas.LineTo(r.Left, vBottom);
    }
    if (top) {
        canvas.MoveTo(hLeft, r.Top);
        canvas.LineTo(hRight, r.Top);
    }
    if (right) {
        canvas.MoveTo(r.Right - 1, vTop);
        canvas.LineTo(r.Right - 1, vBottom);
    }
    if (bottom) {
        canvas.MoveTo(hLeft, r.Bottom - 1);
        canvas.LineTo(hRight, r.Bottom - 1);
    }
    if (left && top)
        canvas.SetPixel(r.Left + 1, r.Top + 1, color);
    if (top && right)
        canvas.SetPixel(r.Right - 2, r.Top + 1, color);
    if (right && bottom)
        canvas.SetPixel(r.Right - 2, r.Bottom - 2, color);
    if (bottom && left)
        canvas.SetPixel(r.Left + 1, r.Bottom - 2, color);
    // Drawn sides lose two pixels although the line is one wide, because the corner pixels lie in
    // the second ring.
    return {hLeft, vTop, hRight, vBottom};
}

namespace {

// The styles the outer and the inner frame of a panel draw alike.
TRect DrawPanelFrame(GdiCanvas& canvas, const TRect& r, TFrameStyleEx style, const PanelBorder& b,
                     TColor flat) {
    using enum TFrameStyleEx;
    switch (style) {
        case fsFlat:
            return DrawBorderRings(canvas, r, flat, flat, 1, b.sides);
        case fsFlatBold:
            return DrawBorderRings(canvas, r, flat, flat, 2, b.sides);
        case fsStatus:
            return DrawBorderRings(canvas, r, b.shadow, b.highlight, b.bevelWidth, b.sides);
        case fsPopup:
            return DrawBorderRings(canvas, r, b.highlight, b.shadow, b.bevelWidth, b.sides);
        default:
            return DrawFrameStyle(canvas, r, style, b.sides);
    }
}

}  // namespace

TRect DrawPanelBorder(GdiCanvas& canvas, const TRect& rect, const PanelBorder& b) {
    using enum TFrameStyleEx;
    const TColor flat = AdjustColorLightness(b.flatColor, b.flatColorAdjustment);
    // Tells which colour touches the outer frame from inside: the border's, if there is a border
    // or an inner frame, else the panel's own.
    const bool framedInside = b.borderWidth > 0 || b.inner != fsNone;
    TRect r = rect;
    if (b.outer == fsFlatRounded) {
        if (!b.transparent) {
            // The rounded frame leaves pixels of the first two rings bare at the corners. They are
            // filled beforehand, the outer ring with the parent's colour and the next one with the
            // colour found inside, so that the corners blend in.
            const TRect inner = DrawBorderRings(canvas, r, b.parentColor, b.parentColor, 1, b.sides);
            const TColor ring = framedInside ? b.borderColor : b.color;
            DrawBorderRings(canvas, inner, ring, ring, 1, b.sides);
        } else if (framedInside) {
            DrawBorderRings(canvas, InsetBySides(r, 1, b.sides), b.borderColor, b.borderColor, 1, b.sides);
        }
        // Comes after the fills, which would otherwise cover it, and starts again from rect, since
        // the fills lie under the same two pixels.
        r = DrawRoundedFlatFrame(canvas, rect, flat, b.sides);
    } else {
        r = DrawPanelFrame(canvas, r, b.outer, b, flat);
    }
    if (b.borderWidth > 0)
        r = DrawBorderRings(canvas, r, b.borderColor, b.borderColor, b.borderWidth, b.sides);
    if (b.inner == fsFlat && b.roundedInner) {
        canvas.SetPenColor(flat);
        // Each line leaves out its end pixels, so the four corners stay as they were, and that
        // makes the frame look rounded.
        canvas.MoveTo(r.Left, r.Top + 1);
        canvas.LineTo(r.Left, r.Bottom - 1);
        canvas.MoveTo(r.Left + 1, r.Top);
        canvas.LineTo(r.Right - 1, r.Top);
        canvas.MoveTo(r.Right - 1, r.Top + 1);
        canvas.LineTo(r.Right - 1, r.Bottom - 1);
        canvas.MoveTo(r.Left + 1, r.Bottom - 1);
        canvas.LineTo(r.Right - 1, r.Bottom - 1);
        return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (b.inner == fsFlatRounded) {
        const TRect inner = DrawBorderRings(canvas, r, b.borderColor, b.borderColor, 1, b.sides);
        if (!b.transparent)
            DrawBorderRings(canvas, inner, b.color, b.color, 1, b.sides);
        return DrawRoundedFlatFrame(canvas, r, flat, b.sides);
    }
    return DrawPanelFrame(canvas, r, b.inner, b, flat);
}

// Has to agree with what DrawPanelFrame and DrawRoundedFlatFrame take off each drawn side, or
// contents laid out by this width would overlap the frame or leave a gap.
int FrameStyleWidth(TFrameStyleEx style, int bevelWidth) {
    using enum TFrameStyleEx;
    switch (style) {
        case fsNone:
            return 0;
        case fsFlat:
            return 1;
        case fsStatus:
        case fsPopup:
            return bevelWidth;
        default:
            return 2;
    }
}

bool IsEnabledControl(const QWidget* control) {
    return control != nullptr && control->isEnabled();
}

RotatedFont CreateRotatedFont(const QFont& font, int angle) {
    QFont f;
    f.setFamily(font.family().left(31));
    // QFont gives a pixel size of -1 when the font was set in points, so the unit in use has to be
    // found first and carried over.
    if (font.pixelSize() > 0)
        f.setPixelSize(font.pixelSize());
    else
        f.setPointSizeF(font.pointSizeF());
    // Weights are reduced to two: what QFont counts as bold becomes Bold, the rest Normal.
    f.setWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic());
    f.setUnderline(font.underline());
    f.setStrikeOut(font.strikeOut());
    f.setFixedPitch(font.fixedPitch());
    return {f, angle};
}

void DrawRotatedText(QPainter& painter, const RotatedFont& font, QPoint origin, const QString& text) {
    painter.save();
    // Moving before turning makes origin the pivot. With an angle of 90 the text runs upwards from
    // that point.
    painter.translate(origin);
    // Angles count counter-clockwise; the painter turns clockwise.
    painter.rotate(-font.angle);
    painter.setFont(font.font);
    // drawText expects the baseline, so the ascent moves the text down and origin marks its
    // top-left corner.
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
    painter.restore();
}

bool IsFullColorSupported() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, full colour is assumed.
    return screen == nullptr || screen->depth() >= 24;
}

int GetThemeColorKind(const QString& themeColorName) {
    const QString name = themeColorName.toUpper();
    if (name == QLatin1String("HOMESTEAD"))
        return 1;
    if (name == QLatin1String("METALLIC"))
        return 2;
    return 0;
}

int ThemeColorKind() {
    // Worked out on the first call and then kept for the life of the process, as is the colour
    // depth answer in FullColorSupported. Later changes to the display or theme don't show up
    // here.
    static const int kind = GetThemeColorKind();
    return kind;
}

bool FullColorSupported() {
    static const bool full = IsFullColorSupported();
    return full;
}

bool VisualThemesEnabled() {
    // The flag is atomic, so it can be read and set from different threads.
    return gVisualThemes.load();
}
void SetVisualThemesEnabled(bool enabled) {
    gVisualThemes.store(enabled);
}

}  // namespace kwo::ui
