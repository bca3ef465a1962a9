#pragma once
// The kit colour table and the small drawing helpers of the kit's buttons and boxes: the rounded double
// frame, the shaded corners of a disabled button, the chevron, the default font and the kit's pictures.

#include "ui/kit/GdiCanvas.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <array>

class QWidget;

namespace kwo::ui {

// Read in pairs: a frame colour and its lighter halo (normal, focused, second normal, error).
inline constexpr std::array<TColor, 8> KitColorTable = {15262947, 16382200, 16024898, 16503739,
                                                        15262947, 16382200, 4281852,  10266366};

// Face "微软雅黑" at 14 pixels (Noto Sans CJK SC where it is missing), colour 3355443.
inline constexpr TColor kKitFontColor = 3355443;
void ApplyKitDefaultFont(QFont& font);
// Gives the widget its font with the kit's face and size.
void UseKitDefaultFont(QWidget& widget);
QFont KitDefaultFont();

// Outer ring in |outer|, inner ring in |inner|, corners rounded by the kit's 4 x 4 pixel map.
void DrawRoundedEditFrame(GdiCanvas& canvas, const TRect& rect, TColor inner, TColor outer);
// With |frame| the rounded double frame (face as inner ring); without it the four corners shaded for
// the grey face of a disabled button, nothing for any other face.
void DrawRoundedFrame(GdiCanvas& canvas, const TRect& rect, TColor face, TColor outer, int selector,
                      bool frame);
// A 5-pixel chevron with its apex at (x, y), pointing up or down.
void DrawChevron(GdiCanvas& canvas, QPoint apex, bool pointingUp, TColor color);

// Draws |picture| over |rect| in three slices: its first and last |end| columns (rows when vertical) at
// their own size at the two ends, the middle stretched between them, all stretched across.
void DrawThreeSlice(QPainter& canvas, const QImage& picture, const TRect& rect, bool vertical, int end = 10);

// A picture of the kit's resources (":/kit/<name>.png"); a null image when there is none.
QImage LoadKitPicture(const QString& name);

}  // namespace kwo::ui
