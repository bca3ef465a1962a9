#include "ui/views/KWOPanelBorderEx.h"

#include "ui/kit/KitDrawing.h"

#include <QPainter>
#include <QResizeEvent>

#include <array>

namespace kwo::ui {

TKWOPanelBorderEx::TKWOPanelBorderEx(QWidget* parent) : TWendrixCustomPanel(parent) {
    UseKitDefaultFont(*this);
    SetColor(16644857);
    SetBorderColor(14999774);
    SetBorderWidth(0);
    SetBorderSides(sdTop);
    resize(200, 180);
    hbar_ = new TWendrixScrollBar(this);
    hbar_->SetKind(TScrollBarKind::sbHorizontal);
    hbar_->resize(hbar_->height(), hbar_->width());  // the bar is made upright: lay it down
    hbar_->SetAutoHide(true);
    hbar_->setGeometry(0, height() - hbar_->height(), width(), hbar_->height());
    SetHScrollBar(hbar_);
}

int TKWOPanelBorderEx::PointerX() const {
    return sides_ == TSharpCornersSides::scsLeft ? offset_ : width() - offset_;
}

void TKWOPanelBorderEx::PaintPointer(QImage& image) {
    if (sides_ == TSharpCornersSides::scsNone)
        return;
    const int h = height_;
    const int w = width();
    const int ht = height();
    GdiCanvas canvas(image);
    canvas.FillRect({0, 0, w, h - 1}, outSideColor_);
    canvas.FillRect({0, h, w, ht - 1}, Color());
    canvas.SetPenColor(BorderColor());
    canvas.MoveTo(0, h);
    canvas.LineTo(w, h);
    const TSides sides = BorderSides();
    if (HasSide(sides, sdLeft)) {
        canvas.MoveTo(0, h);
        canvas.LineTo(0, ht - h - 1);
    }
    if (HasSide(sides, sdRight)) {
        canvas.MoveTo(w - 1, h);
        canvas.LineTo(w - 1, ht - h - 1);
    }
    if (HasSide(sides, sdBottom)) {
        canvas.MoveTo(0, ht - h - 1);
        canvas.LineTo(w, ht - h - 1);
    }
    const int x = PointerX();
    const int half = len_ / 2;
    const std::array<QPoint, 3> triangle = {QPoint(x, 0), QPoint(x - half, h), QPoint(x + half, h)};
    canvas.SetBrushColor(Color());
    canvas.Polygon(triangle);
    canvas.MoveTo(triangle[2].x(), triangle[2].y());
    for (const QPoint& p : triangle)
        canvas.LineTo(p.x(), p.y());
    // Open the base so that body and pointer read as one shape.
    canvas.SetPenColor(Color());
    canvas.MoveTo(x - half + 1, h);
    canvas.LineTo(x + half - 1, h);
}

void TKWOPanelBorderEx::paintEvent(QPaintEvent*) {
    QImage image = PaintControlBmp();
    PaintPointer(image);
    QPainter(this).drawImage(0, 0, image);
    emit OnPaint();
}

void TKWOPanelBorderEx::resizeEvent(QResizeEvent* event) {
    TWendrixCustomPanel::resizeEvent(event);
    if (hbar_ != nullptr)
        hbar_->setGeometry(0, height() - hbar_->height(), width(), hbar_->height());
}

}  // namespace kwo::ui
