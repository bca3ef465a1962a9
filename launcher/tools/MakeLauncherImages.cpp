// Draws the launcher's pictures into the folder given as the only argument. The PNGs in launcher/images
// are made by this program: cmake --build <dir> --target launcher_images, then run it.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void Antialiased(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
}

// The area form's face: a blue band with soft circles at the top (the strip that drags the window),
// a white card below.
QImage AreaBackground() {
    QImage image = Blank(598, 453);
    QPainter p(&image);
    Antialiased(p);
    p.fillRect(image.rect(), QColor(0xF4, 0xF8, 0xFD));
    QLinearGradient band(0, 0, 598, 120);
    band.setColorAt(0, QColor(0x1E, 0x6F, 0xD9));
    band.setColorAt(1, QColor(0x3A, 0x9B, 0xF0));
    p.fillRect(QRect(0, 0, 598, 120), band);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(QPoint(520, 10), 90, 90);
    p.drawEllipse(QPoint(60, 110), 60, 60);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(40, 90, 518, 330), 8, 8);
    p.setPen(QPen(QColor(0xD7, 0xA4, 0x71).lighter(120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(40.5, 90.5, 517, 329), 8, 8);
    return image;
}

QImage Arrow() {
    QImage image = Blank(12, 8);
    QPainter p(&image);
    Antialiased(p);
    p.setBrush(QColor(0x1E, 0x6F, 0xD9));
    p.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(11, 1), QPointF(6, 7)}));
    return image;
}

QImage EnterButton(QColor top, QColor bottom) {
    QImage image = Blank(211, 42);
    QPainter p(&image);
    Antialiased(p);
    QLinearGradient face(0, 0, 0, 42);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0, 0, 211, 42), 21, 21);
    return image;
}

// A round badge with a sign: i, x, ! (on a triangle) or ?.
QImage Icon(QColor color, char sign) {
    QImage image = Blank(48, 48);
    QPainter p(&image);
    Antialiased(p);
    p.setBrush(color);
    if (sign == '!')
        p.drawPolygon(QPolygonF({QPointF(24, 3), QPointF(46, 44), QPointF(2, 44)}));
    else
        p.drawEllipse(QRectF(2, 2, 44, 44));
    p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
    switch (sign) {
        case 'i':
            p.drawPoint(QPointF(24, 14));
            p.drawLine(QPointF(24, 22), QPointF(24, 35));
            break;
        case 'x':
            p.drawLine(QPointF(16, 16), QPointF(32, 32));
            p.drawLine(QPointF(32, 16), QPointF(16, 32));
            break;
        case '!':
            p.drawLine(QPointF(24, 17), QPointF(24, 30));
            p.drawPoint(QPointF(24, 37));
            break;
        default: {
            QPainterPath hook;
            hook.moveTo(17, 18);
            hook.cubicTo(17, 10, 31, 10, 31, 18);
            hook.cubicTo(31, 24, 24, 24, 24, 29);
            p.setBrush(Qt::NoBrush);
            p.drawPath(hook);
            p.drawPoint(QPointF(24, 36));
        }
    }
    return image;
}

QImage TitleStrip() {
    QImage image = Blank(500, 35);
    QPainter p(&image);
    QLinearGradient face(0, 0, 500, 0);
    face.setColorAt(0, QColor(0x1E, 0x6F, 0xD9));
    face.setColorAt(1, QColor(0x3A, 0x9B, 0xF0));
    p.fillRect(image.rect(), face);
    return image;
}

QImage Close(bool hot) {
    QImage image = Blank(26, 26);
    QPainter p(&image);
    Antialiased(p);
    if (hot) {
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QRectF(1, 1, 24, 24));
    }
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(18, 18));
    p.drawLine(QPointF(18, 8), QPointF(8, 18));
    return image;
}

QImage VersionBottom() {
    QImage image = Blank(784, 129);
    QPainter p(&image);
    Antialiased(p);
    QLinearGradient face(0, 0, 784, 129);
    face.setColorAt(0, QColor(0x1E, 0x6F, 0xD9));
    face.setColorAt(1, QColor(0x4C, 0xA8, 0xF2));
    p.fillRect(image.rect(), face);
    p.setBrush(QColor(255, 255, 255, 24));
    p.drawEllipse(QPoint(700, 20), 110, 110);
    p.drawEllipse(QPoint(90, 130), 80, 80);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: launcher_images <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"AREA_BACKGROUND", AreaBackground()},
        {"AREA_ARROW", Arrow()},
        {"ENTER_NORMAL", EnterButton(QColor(0x3A, 0x9B, 0xF0), QColor(0x1E, 0x6F, 0xD9))},
        {"ENTER_OVER", EnterButton(QColor(0x5A, 0xB0, 0xF6), QColor(0x2F, 0x82, 0xE6))},
        {"ENTER_DOWN", EnterButton(QColor(0x1E, 0x6F, 0xD9), QColor(0x17, 0x5A, 0xB5))},
        {"ICON_INFO", Icon(QColor(0x1E, 0x88, 0xE5), 'i')},
        {"ICON_ERROR", Icon(QColor(0xE5, 0x39, 0x35), 'x')},
        {"ICON_WARN", Icon(QColor(0xF5, 0x9E, 0x0B), '!')},
        {"ICON_CONFIRM", Icon(QColor(0x1E, 0x88, 0xE5), '?')},
        {"TITLE_STRIP", TitleStrip()},
        {"CLOSE_NORMAL", Close(false)},
        {"CLOSE_OVER", Close(true)},
        {"VERSION_BOTTOM", VersionBottom()},
    };
    for (const auto& picture : pictures) {
        const QString file = dir.filePath(QString::fromLatin1(picture.name) + QStringLiteral(".png"));
        if (!picture.image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
