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

}  // namespace

QImage TitleButtonImage(TitleGlyph glyph, bool hot) {
    const int size = glyph == TitleGlyph::Close ? 17 : 26;
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (hot && glyph != TitleGlyph::Close)
        p.fillRect(image.rect(), QColor(0xE8, 0xEC, 0xF2));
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
    return image;
}

QImage SearchIconImage() {
    QImage image = Blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1.6));
    p.drawEllipse(QRectF(2, 2, 9, 9));
    p.drawLine(QPointF(9.8, 9.8), QPointF(14, 14));
    return image;
}

QImage ErrorIconImage() {
    QImage image = Blank(12, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFC, 0x55, 0x41));
    p.drawEllipse(QRectF(0, 0, 12, 12));
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(6, 2.5), QPointF(6, 7));
    p.drawPoint(QPointF(6, 9.3));
    return image;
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
    QImage image = Blank(20, 28);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hot ? QColor(0x42, 0x85, 0xF4) : QColor(0x99, 0x99, 0x99), 1.5));
    auto chevron = [&](double x) {
        double d = right ? 4 : -4;
        p.drawPolyline(QPolygonF({QPointF(x - d / 2, 10), QPointF(x + d / 2, 14), QPointF(x - d / 2, 18)}));
    };
    if (twice) {
        chevron(7.5);
        chevron(12.5);
    } else {
        chevron(10);
    }
    return image;
}

QImage SelectGlyphStrip(bool radio, bool checked) {
    QImage image = Blank(90, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frames[5] = {QColor(0xC8, 0xCC, 0xD4), QColor(0x42, 0x85, 0xF4), QColor(0x42, 0x85, 0xF4),
                              QColor(0x2F, 0x6B, 0xD8), QColor(0xDD, 0xDD, 0xDD)};
    for (int f = 0; f < 5; ++f) {
        QRectF box(f * 18 + 1.5, 1.5, 15, 15);
        QColor edge = frames[f];
        QColor face =
            checked && f != 4 ? QColor(0x42, 0x85, 0xF4) : (f == 4 ? QColor(0xF0, 0xF2, 0xF5) : Qt::white);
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
    return image;
}

QImage FinishImage() {
    QImage image = Blank(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0xB3, 0x71));
    p.drawEllipse(QRectF(2, 2, 60, 60));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(18, 33), QPointF(28, 43), QPointF(46, 23)}));
    return image;
}

}  // namespace kwo::ui
