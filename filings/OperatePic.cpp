#include "filings/OperatePic.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <exception>

#include "framework/module/Trace.h"

namespace kwo::ui {

namespace {

// Room for a word centred on (20, 10).
constexpr int kTextWidth = 40;
constexpr int kTextHeight = 20;

}  // namespace

TOperatePic::TOperatePic(int radius)
    : radius_(radius), signWidth_(radius * 8 / 5), signHeight_(radius * 8 / 5) {
    font_.setFamily(QStringLiteral("微软雅黑"));
    font_.setPointSize(12);
}

void TOperatePic::SetAddColor(const QColor& color) {
    addColor_ = color;
    cache_[Slot(false, opAdd)] = QPixmap();
}

void TOperatePic::SetDeleteColor(const QColor& color) {
    deleteColor_ = color;
    cache_[Slot(true, opDelete)] = QPixmap();
}

QPixmap TOperatePic::Render(bool textMode, int kind) const {
    const int r = radius_, t = halfThickness_, w = signWidth_;
    QPixmap image(textMode ? QSize(kTextWidth, kTextHeight) : QSize(2 * r + 1, 2 * r + 1));
    image.fill(Qt::white);
    QPainterPath path;
    // Alternate filling: where a bar lies inside the circle the two cancel and the white shows.
    path.setFillRule(Qt::OddEvenFill);
    QColor fill;
    if (textMode) {
        const QString text = kind == opAdd ? QStringLiteral("增加") : QStringLiteral("删除");
        const QFontMetricsF m(font_);
        const QRectF box = m.boundingRect(text);
        path.addText(QPointF(kTextWidth / 2.0 - box.width() / 2 - box.left(),
                             kTextHeight / 2.0 - box.top() - box.height() / 2),
                     font_, text);
        fill = kind == opAdd ? addTextColor_ : deleteColor_;
    } else {
        path.addEllipse(QRectF(0, 0, 2 * r, 2 * r));
        path.addRect(std::max(0, r - w / 2), std::max(0, r - t), w, 2 * t);
        if (kind == opAdd) {
            const int half = std::max(0, w / 2 - t);
            path.addRect(std::max(0, r - t), std::max(0, r - w / 2), 2 * t, half);
            path.addRect(std::max(0, r - t), r + t, 2 * t, half);
        }
        fill = kind == opAdd ? addColor_ : deleteIconColor_;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, fill);
    return image;
}

void TOperatePic::OperatePic(QPainter* painter, QPoint at, bool textMode, int kind) {
    TraceScope trace("TOperatePic.OperatePic");
    try {
        if (kind != opAdd && kind != opDelete)
            return;
        QPixmap& image = cache_[Slot(textMode, kind)];
        if (image.isNull())
            image = Render(textMode, kind);
        if (painter)
            painter->drawPixmap(at, image);
    } catch (const std::exception& e) {
        TraceError(std::string("[TOperatePic.OperatePic]") + e.what());
    }
}

}  // namespace kwo::ui
