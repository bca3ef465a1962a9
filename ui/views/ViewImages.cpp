#include "ui/views/ViewImages.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/kit/GdiCanvas.h"

namespace kwo::ui {

namespace {

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A transparent picture of w by h drawn by `draw` with antialiasing.
template <class Draw>
QImage Painted(int w, int h, Draw draw) {
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return image;
}

// A coloured disc with a white mark drawn over it by `mark` in `pen`: the status icons.
template <class Mark>
QImage MarkedDisc(int size, const QRectF& disc, const QColor& colour, const QPen& pen, Mark mark) {
    return Painted(size, size, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(disc);
        p.setPen(pen);
        mark(p);
    });
}

}  // namespace

QImage TitleButtonImage(TitleGlyph glyph, bool hot) {
    const int size = glyph == TitleGlyph::Close ? 17 : 26;
    return Painted(size, size, [&](QPainter& p) {
        if (hot && glyph != TitleGlyph::Close)
            p.fillRect(QRect(0, 0, size, size), QColor(0xE8, 0xEC, 0xF2));
        QPen pen(hot ? QColor(0x42, 0x85, 0xF4) : QColor(0x66, 0x66, 0x66), 1.6);
        p.setPen(pen);
        switch (glyph) {
            case TitleGlyph::Close:
                p.drawLine(QPointF(3.5, 3.5), QPointF(13.5, 13.5));
                p.drawLine(QPointF(13.5, 3.5), QPointF(3.5, 13.5));
                break;
            case TitleGlyph::Maximize:
                p.drawRect(QRectF(8.5, 8.5, 9, 9));
                break;
            case TitleGlyph::Restore:
                p.drawRect(QRectF(7.5, 10.5, 8, 8));
                p.drawPolyline(QPolygonF({QPointF(10.5, 10.5), QPointF(10.5, 7.5), QPointF(18.5, 7.5),
                                          QPointF(18.5, 15.5), QPointF(15.5, 15.5)}));
                break;
        }
    });
}

QImage SearchIconImage() {
    return Painted(16, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1.6));
        p.drawEllipse(QRectF(2, 2, 9, 9));
        p.drawLine(QPointF(9.8, 9.8), QPointF(14, 14));
    });
}

QImage ErrorIconImage() {
    return MarkedDisc(12, QRectF(0, 0, 12, 12), QColor(0xFC, 0x55, 0x41), QPen(Qt::white, 1.6),
                      [](QPainter& p) {
                          p.drawLine(QPointF(6, 2.5), QPointF(6, 7));
                          p.drawPoint(QPointF(6, 9.3));
                      });
}

QImage DropArrowImage() {
    QImage image = Blank(9, 5);
    GdiCanvas canvas(image);
    for (int i = 0; i < 5; ++i) {
        canvas.SetPixel(4 - i, 4 - i, 0x999999);
        canvas.SetPixel(4 + i, 4 - i, 0x999999);
    }
    return image;
}

QImage CalendarArrowImage(bool right, bool twice, bool hot) {
    return Painted(20, 28, [&](QPainter& p) {
        p.setPen(QPen(hot ? QColor(0x42, 0x85, 0xF4) : QColor(0x99, 0x99, 0x99), 1.5));
        auto chevron = [&](double x) {
            double d = right ? 4 : -4;
            p.drawPolyline(
                QPolygonF({QPointF(x - d / 2, 10), QPointF(x + d / 2, 14), QPointF(x - d / 2, 18)}));
        };
        if (twice) {
            chevron(7.5);
            chevron(12.5);
        } else {
            chevron(10);
        }
    });
}

QImage SelectGlyphStrip(bool radio, bool checked) {
    return Painted(90, 18, [&](QPainter& p) {
        const QColor frames[5] = {QColor(0xC8, 0xCC, 0xD4), QColor(0x42, 0x85, 0xF4),
                                  QColor(0x42, 0x85, 0xF4), QColor(0x2F, 0x6B, 0xD8),
                                  QColor(0xDD, 0xDD, 0xDD)};
        for (int f = 0; f < 5; ++f) {
            QRectF box(f * 18 + 1.5, 1.5, 15, 15);
            QColor edge = frames[f];
            QColor face = checked && f != 4 ? QColor(0x42, 0x85, 0xF4)
                                            : (f == 4 ? QColor(0xF0, 0xF2, 0xF5) : Qt::white);
            if (checked && f == 4)
                face = QColor(0xBB, 0xD3, 0xFB);
            p.setPen(QPen(checked ? face : edge, 1));
            p.setBrush(radio && checked ? QBrush(Qt::white) : QBrush(face));
            if (radio)
                p.drawEllipse(box);
            else
                p.drawRoundedRect(box, 2, 2);
            if (!checked)
                continue;
            if (radio) {
                p.setPen(Qt::NoPen);
                p.setBrush(face);
                p.drawEllipse(box.center(), 4, 4);
            } else {
                p.setPen(QPen(Qt::white, 1.8));
                p.drawPolyline(
                    QPolygonF({QPointF(f * 18 + 5, 9), QPointF(f * 18 + 8, 12), QPointF(f * 18 + 13, 6)}));
            }
        }
    });
}

QImage FinishImage() {
    return MarkedDisc(64, QRectF(2, 2, 60, 60), QColor(0x3C, 0xB3, 0x71),
                      QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), [](QPainter& p) {
                          p.drawPolyline(QPolygonF({QPointF(18, 33), QPointF(28, 43), QPointF(46, 23)}));
                      });
}

}  // namespace kwo::ui
