#pragma once
// Painting in the conventions the kit's pixel maps are written in: a rectangle excludes its right column
// and bottom row, a line excludes its end point, and colours are 32-bit values with red in the low byte
// (system colours are 0xFF000000 plus the colour index). Antialiasing stays off, so every pixel is exact.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <optional>
#include <span>

namespace kwo::ui {

using TColor = uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours.
inline constexpr TColor clScrollBar = 0xFF000000;
inline constexpr TColor clBackground = 0xFF000001;
inline constexpr TColor clActiveCaption = 0xFF000002;
inline constexpr TColor clInactiveCaption = 0xFF000003;
inline constexpr TColor clMenu = 0xFF000004;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowFrame = 0xFF000006;
inline constexpr TColor clMenuText = 0xFF000007;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clCaptionText = 0xFF000009;
inline constexpr TColor clActiveBorder = 0xFF00000A;
inline constexpr TColor clInactiveBorder = 0xFF00000B;
inline constexpr TColor clAppWorkSpace = 0xFF00000C;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor clBtnText = 0xFF000012;
inline constexpr TColor clInactiveCaptionText = 0xFF000013;
inline constexpr TColor clBtnHighlight = 0xFF000014;
inline constexpr TColor cl3DDkShadow = 0xFF000015;
inline constexpr TColor cl3DLight = 0xFF000016;
inline constexpr TColor clInfoText = 0xFF000017;
inline constexpr TColor clInfoBk = 0xFF000018;

constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr bool IsSystemColor(TColor c) {
    return (c & 0xFF000000) == 0xFF000000;
}

// System colours resolve to the desktop's classic values, the same on every machine, so that a
// screen looks and tests the same everywhere.
TColor ColorToRGB(TColor c);
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
// The colour of an image pixel as a colour value (alpha ignored).
TColor PixelColor(const QImage& image, int x, int y);

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TRect Moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr TRect Inflated(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    static constexpr TRect Bounds(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// A pen of width 1 and a solid or clear brush on a QPainter, with the end-pixel rules above.
class GdiCanvas {
  public:
    explicit GdiCanvas(QPainter& painter);
    explicit GdiCanvas(QImage& image);
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    QPainter& Painter() { return *painter_; }

    void SetPenColor(TColor c) { pen_ = c; }
    TColor PenColor() const { return pen_; }
    void SetPenClear(bool clear) { penClear_ = clear; }
    void SetBrushColor(TColor c) { brush_ = c; }
    TColor BrushColor() const { return brush_; }
    void SetBrushClear(bool clear) { brushClear_ = clear; }
    bool BrushClear() const { return brushClear_; }

    void MoveTo(int x, int y);
    // Draws from the current position up to, not including, (x, y) and moves there.
    void LineTo(int x, int y);
    void SetPixel(int x, int y, TColor c);
    void FillRect(const TRect& r, TColor c);
    // Fills with the brush (nothing when it is clear).
    void FillRect(const TRect& r);
    // Outline in the pen over the rectangle's outer pixels, inside filled with the brush.
    void Rectangle(const TRect& r);
    // Filled with the brush, no outline; pixels whose centre lies inside.
    void Polygon(std::span<const QPoint> points);

  private:
    void Span(int x1, int y1, int x2, int y2, TColor c);

    std::optional<QPainter> own_;
    QPainter* painter_;
    TColor pen_ = clBlack;
    TColor brush_ = clWhite;
    bool penClear_ = false;
    bool brushClear_ = false;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace kwo::ui
