/*
 * Draws the kit's frames, chevrons and stretched pictures, and supplies its font and resource
 * images. The frame functions work pixel by pixel on a GdiCanvas with rectangles whose right and
 * bottom edges are exclusive; DrawRoundedFrame either passes on to DrawRoundedEditFrame or shades
 * the corners of a disabled button. The functions share no drawing state, and the resource
 * registration happens once, inside LoadKitPicture.
 */
#include "ui/kit/KitDrawing.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <mutex>

// Pictures of a static library must be registered by hand; this runs once before the first lookup.
static void InitKitResources() {
    // The macro declares an external function, so it must be expanded outside any namespace; that
    // is why this function stands above kwo::ui.
    Q_INIT_RESOURCE(kit);
}

namespace kwo::ui {

namespace {

// The top-left corner map: 'W' white, 'O' outer colour, 'I' inner colour, '.' as drawn.
constexpr std::array<const char*, 4> kCornerMap = {"WWW.", "WWO.", "WOIO", "..O."};

// Shading of the disabled button's corners (rows top, top+1, top+2, bottom-3, bottom-2, bottom-1;
// columns L, L+1, L+2, R-3, R-2, R-1).
constexpr TColor kDisabledCorners[6][6] = {
    {0xFFFFFF, 0xFBF9F9, 0xEBE8E7, 0xEBE7E6, 0xF8F8F6, 0xFFFFFF},
    {0xFBF9F9, 0xE9E6E4, 0xF0ECEB, 0xF1EDEC, 0xEBE6E4, 0xF8F8F6},
    {0xEBE8E7, 0xF0ECEB, 0xF5F2F0, 0xF5F2F0, 0xF2EFED, 0xE9E6E4},
    {0xEAE6E5, 0xF2EEED, 0xF5F2F0, 0xF5F2F0, 0xF3F1EE, 0xE9E5E4},
    {0xF5F3F3, 0xEAE7E5, 0xF4F0EE, 0xF5F1EF, 0xECE8E6, 0xF3F0F0},
    {0xFFFFFF, 0xF3F1F1, 0xE8E5E4, 0xE9E5E4, 0xF2EEEE, 0xFFFFFF},
};

// The same number as the disabled border in ColorsFor. DrawRoundedFrame compares its face with it,
// so changing one without the other would lose the shaded corners wherever that border is passed
// as the face.
constexpr TColor kDisabledFace = 15262947;

}  // namespace

void ApplyKitDefaultFont(QFont& font) {
    // Heap strings: Qt's font cache keeps the families after the view module that set them is unloaded,
    // and a literal's text would go with the module.
    font.setFamilies({QString::fromUtf8("微软雅黑"), QString::fromUtf8("Microsoft YaHei"),
                      QString::fromUtf8("Noto Sans CJK SC"), QString::fromUtf8("WenQuanYi Micro Hei")});
    font.setPixelSize(14);
}

void UseKitDefaultFont(QWidget& widget) {
    // Starts from the widget's own font, so attributes such as bold or italic survive; just family
    // and size change.
    QFont f = widget.font();
    ApplyKitDefaultFont(f);
    widget.setFont(f);
}

QFont KitDefaultFont() {
    QFont font;
    ApplyKitDefaultFont(font);
    return font;
}

void DrawRoundedEditFrame(GdiCanvas& canvas, const TRect& rect, TColor inner, TColor outer) {
    const int l = rect.Left;
    const int t = rect.Top;
    const int r = rect.Right - 1;
    const int b = rect.Bottom - 1;
    // LineTo leaves out its end pixel, so the ends lie one past the edge: for a rectangle from 0
    // to 60, r is 59 and LineTo(60, t) covers columns 0 to 59.
    canvas.SetPenColor(outer);
    canvas.MoveTo(l, t);
    canvas.LineTo(r + 1, t);
    canvas.MoveTo(l, t);
    canvas.LineTo(l, b + 1);
    canvas.MoveTo(r, b);
    canvas.LineTo(l - 1, b);
    canvas.MoveTo(r, b);
    canvas.LineTo(r, t - 1);
    canvas.SetPenColor(inner);
    canvas.MoveTo(l + 1, t + 1);
    canvas.LineTo(r, t + 1);
    canvas.MoveTo(l + 1, b - 1);
    canvas.LineTo(r, b - 1);
    canvas.MoveTo(l + 1, t + 1);
    canvas.LineTo(l + 1, b);
    canvas.MoveTo(r - 1, t + 1);
    canvas.LineTo(r - 1, b);
    // Runs after the lines because it overwrites their corners. One map serves all four by
    // mirroring: in a 60 x 32 rectangle at the origin, the 'O' at x 2, y 1 lands on (2, 1), (57,
    // 1), (2, 30) and (57, 30).
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const char m = kCornerMap[static_cast<size_t>(y)][x];
            if (m == '.')
                continue;
            const TColor c = m == 'W' ? clWhite : m == 'O' ? outer : inner;
            canvas.SetPixel(l + x, t + y, c);
            canvas.SetPixel(r - x, t + y, c);
            canvas.SetPixel(l + x, b - y, c);
            canvas.SetPixel(r - x, b - y, c);
        }
    }
}

void DrawRoundedFrame(GdiCanvas& canvas, const TRect& rect, TColor face, TColor outer, int /*selector*/,
                      bool frame) {
    // Every kind the buttons pass gets the frame when enabled; the selector only names the kind.
    if (frame) {
        DrawRoundedEditFrame(canvas, rect, face, outer);
        return;
    }
    if (face != kDisabledFace)
        return;
    // The table holds two 3-pixel corners per axis: a 60-pixel width uses columns 0, 1, 2, 57, 58
    // and 59, and the edge between them stays as drawn.
    const int xs[6] = {rect.Left,      rect.Left + 1,  rect.Left + 2,
                       rect.Right - 3, rect.Right - 2, rect.Right - 1};
    const int ys[6] = {rect.Top,        rect.Top + 1,    rect.Top + 2,
                       rect.Bottom - 3, rect.Bottom - 2, rect.Bottom - 1};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            canvas.SetPixel(xs[col], ys[row], kDisabledCorners[row][col]);
}

void DrawChevron(GdiCanvas& canvas, QPoint apex, bool pointingUp, TColor color) {
    // Each step moves one pixel sideways on both arms and one row away from the apex. With the
    // apex at (10, 5) pointing up, the arms end at (6, 9) and (14, 9).
    for (int i = 0; i <= 4; ++i) {
        const int d = pointingUp ? i : -i;
        canvas.SetPixel(apex.x() - i, apex.y() + d, color);
        canvas.SetPixel(apex.x() + i, apex.y() + d, color);
    }
}

void DrawThreeSlice(QPainter& canvas, const QImage& picture, const TRect& rect, bool vertical, int end) {
    if (picture.isNull() || rect.IsEmpty())
        return;
    const QRect r = rect.ToQRect();
    if (!vertical) {
        const int pw = picture.width();
        const int ph = picture.height();
        // Halving keeps the two ends from overlapping. A 30-pixel picture over 100 pixels with end
        // 10 gives 10, 80 and 10; over 12 pixels the ends shrink to 6 each and leave no middle.
        const int e = std::min({end, pw / 2, r.width() / 2});
        canvas.drawImage(QRect(r.left(), r.top(), e, r.height()), picture, QRect(0, 0, e, ph));
        canvas.drawImage(QRect(r.left() + e, r.top(), r.width() - 2 * e, r.height()), picture,
                         QRect(e, 0, pw - 2 * e, ph));
        // QRect::right() is the last column inside the rectangle, hence the + 1.
        canvas.drawImage(QRect(r.right() + 1 - e, r.top(), e, r.height()), picture, QRect(pw - e, 0, e, ph));
    } else {
        const int pw = picture.width();
        const int ph = picture.height();
        const int e = std::min({end, ph / 2, r.height() / 2});
        canvas.drawImage(QRect(r.left(), r.top(), r.width(), e), picture, QRect(0, 0, pw, e));
        canvas.drawImage(QRect(r.left(), r.top() + e, r.width(), r.height() - 2 * e), picture,
                         QRect(0, e, pw, ph - 2 * e));
        canvas.drawImage(QRect(r.left(), r.bottom() + 1 - e, r.width(), e), picture, QRect(0, ph - e, pw, e));
    }
}

QImage LoadKitPicture(const QString& name) {
    static std::once_flag once;
    // Must come before the QImage below, which would find nothing in an unregistered resource;
    // call_once also makes concurrent first calls wait.
    std::call_once(once, InitKitResources);
    return QImage(QStringLiteral(":/kit/") + name + QStringLiteral(".png"));
}

}  // namespace kwo::ui
