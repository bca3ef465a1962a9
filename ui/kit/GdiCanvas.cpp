#include "ui/kit/GdiCanvas.h"

#include <array>
#include <cstdlib>

namespace kwo::ui {

namespace {

// The classic desktop scheme, by system colour index.
constexpr std::array<TColor, 25> kSystemColors = {
    RGBColor(0xC8, 0xC8, 0xC8), RGBColor(0x00, 0x00, 0x00), RGBColor(0x99, 0xB4, 0xD1),
    RGBColor(0xBF, 0xCD, 0xDB), RGBColor(0xF0, 0xF0, 0xF0), RGBColor(0xFF, 0xFF, 0xFF),
    RGBColor(0x64, 0x64, 0x64), RGBColor(0x00, 0x00, 0x00), RGBColor(0x00, 0x00, 0x00),
    RGBColor(0x00, 0x00, 0x00), RGBColor(0xB4, 0xB4, 0xB4), RGBColor(0xF4, 0xF7, 0xFC),
    RGBColor(0xAB, 0xAB, 0xAB), RGBColor(0x33, 0x99, 0xFF), RGBColor(0xFF, 0xFF, 0xFF),
    RGBColor(0xF0, 0xF0, 0xF0), RGBColor(0xA0, 0xA0, 0xA0), RGBColor(0x6D, 0x6D, 0x6D),
    RGBColor(0x00, 0x00, 0x00), RGBColor(0x43, 0x4E, 0x54), RGBColor(0xFF, 0xFF, 0xFF),
    RGBColor(0x69, 0x69, 0x69), RGBColor(0xE3, 0xE3, 0xE3), RGBColor(0x00, 0x00, 0x00),
    RGBColor(0xFF, 0xFF, 0xE1),
};

}  // namespace

TColor ColorToRGB(TColor c) {
    if (IsSystemColor(c)) {
        const uint32_t index = c & 0xFF;
        return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
    }
    return c & 0xFFFFFF;
}

QColor ToQColor(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) {
    return RGBColor(c.red(), c.green(), c.blue());
}

TColor PixelColor(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

GdiCanvas::GdiCanvas(QPainter& painter) : painter_(&painter) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

GdiCanvas::GdiCanvas(QImage& image) : own_(std::in_place, &image), painter_(&*own_) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

void GdiCanvas::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void GdiCanvas::LineTo(int x, int y) {
    if (!penClear_)
        Span(x_, y_, x, y, pen_);
    x_ = x;
    y_ = y;
}

void GdiCanvas::Span(int x1, int y1, int x2, int y2, TColor c) {
    const QColor color = ToQColor(c);
    if (y1 == y2) {
        if (x1 == x2)
            return;
        const int from = x1 < x2 ? x1 : x2 + 1;
        painter_->fillRect(QRect(from, y1, std::abs(x2 - x1), 1), color);
        return;
    }
    if (x1 == x2) {
        const int from = y1 < y2 ? y1 : y2 + 1;
        painter_->fillRect(QRect(x1, from, 1, std::abs(y2 - y1)), color);
        return;
    }
    // Bresenham, stopping before the end point.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        painter_->fillRect(QRect(x, y, 1, 1), color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void GdiCanvas::SetPixel(int x, int y, TColor c) {
    painter_->fillRect(QRect(x, y, 1, 1), ToQColor(c));
}

void GdiCanvas::FillRect(const TRect& r, TColor c) {
    if (r.IsEmpty())
        return;
    painter_->fillRect(r.ToQRect(), ToQColor(c));
}

void GdiCanvas::FillRect(const TRect& r) {
    if (!brushClear_)
        FillRect(r, brush_);
}

void GdiCanvas::Rectangle(const TRect& r) {
    if (r.IsEmpty())
        return;
    if (penClear_) {
        FillRect(r);
        return;
    }
    FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
    MoveTo(r.Left, r.Top);
    LineTo(r.Right - 1, r.Top);
    LineTo(r.Right - 1, r.Bottom - 1);
    LineTo(r.Left, r.Bottom - 1);
    LineTo(r.Left, r.Top);
}

void GdiCanvas::Polygon(std::span<const QPoint> points) {
    if (brushClear_ || points.size() < 3)
        return;
    painter_->save();
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(ToQColor(brush_));
    painter_->drawPolygon(points.data(), static_cast<int>(points.size()));
    painter_->restore();
}

}  // namespace kwo::ui
