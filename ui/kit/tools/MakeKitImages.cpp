// Draws the kit's pictures (scroll bar parts) into the folder given as the only argument. The PNGs in
// ui/kit/images are made by this program: cmake --build <dir> --target kit_images, then run it.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

struct StateColors {
    const char* suffix;
    QColor arrow;
    QColor thumb;
};
const StateColors kStates[] = {
    {"NORMAL", QColor(0xA8, 0xAE, 0xB8), QColor(0xCD, 0xD2, 0xDA)},
    {"HIGHLIGHT", QColor(0x6E, 0x76, 0x82), QColor(0xB0, 0xB7, 0xC2)},
    {"DOWN", QColor(0x42, 0x85, 0xF4), QColor(0x8E, 0x97, 0xA5)},
};

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A small filled triangle pointing |dir| (0 up, 1 down, 2 left, 3 right) in the middle of the image.
QImage Arrow(int w, int h, int dir, QColor color) {
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QPointF c(w / 2.0, h / 2.0);
    QPolygonF tri;
    switch (dir) {
        case 0:
            tri << QPointF(c.x() - 3.5, c.y() + 2) << QPointF(c.x() + 3.5, c.y() + 2)
                << QPointF(c.x(), c.y() - 2);
            break;
        case 1:
            tri << QPointF(c.x() - 3.5, c.y() - 2) << QPointF(c.x() + 3.5, c.y() - 2)
                << QPointF(c.x(), c.y() + 2);
            break;
        case 2:
            tri << QPointF(c.x() + 2, c.y() - 3.5) << QPointF(c.x() + 2, c.y() + 3.5)
                << QPointF(c.x() - 2, c.y());
            break;
        default:
            tri << QPointF(c.x() - 2, c.y() - 3.5) << QPointF(c.x() - 2, c.y() + 3.5)
                << QPointF(c.x() + 2, c.y());
            break;
    }
    p.drawPolygon(tri);
    return image;
}

QImage Pill(int w, int h, QColor fill, QColor border, qreal inset) {
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    const QRectF r = QRectF(0, 0, w, h).adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::min(r.width(), r.height()) / 2;
    p.drawRoundedRect(r, radius, radius);
    return image;
}

bool Save(const QImage& image, const QDir& dir, const QString& name) {
    const bool ok = image.save(dir.filePath(name + ".png"), "PNG");
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = QDir().mkpath(dir.path());
    for (const StateColors& s : kStates) {
        const QString suffix = QString::fromLatin1(s.suffix);
        ok &= Save(Arrow(10, 9, 0, s.arrow), dir, "SCROLLBAR_ARROWUP_" + suffix);
        ok &= Save(Arrow(10, 9, 1, s.arrow), dir, "SCROLLBAR_ARROWDOWN_" + suffix);
        ok &= Save(Arrow(9, 10, 2, s.arrow), dir, "SCROLLBAR_ARROWLEFT_" + suffix);
        ok &= Save(Arrow(9, 10, 3, s.arrow), dir, "SCROLLBAR_ARROWRIGHT_" + suffix);
        ok &= Save(Pill(10, 42, s.thumb, QColor(), 1.5), dir, "SCROLLBAR_BAR_" + suffix);
        ok &= Save(Pill(34, 10, s.thumb, QColor(), 1.5), dir, "SCROLLBAR_HORZBAR_" + suffix);
    }
    ok &= Save(Pill(10, 62, QColor(0xF3, 0xF4, 0xF6), QColor(0xE6, 0xE8, 0xEC), 0.5), dir, "SCROLLBAR_BKG");
    ok &= Save(Pill(34, 10, QColor(0xF3, 0xF4, 0xF6), QColor(0xE6, 0xE8, 0xEC), 0.5), dir,
               "SCROLLBAR_HORZ_BKG");
    return ok ? 0 : 1;
}
