#include "shell/newshell/ProcedureFlow.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kwo::shell {

TProcedureFlow::TProcedureFlow(int steps, QStringList captions)
    : steps_(std::max(steps, 1)), captions_(std::move(captions)) {}

double TProcedureFlow::StartX(int width) const {
    const int row = (steps_ - 1) * kStepGap + steps_ * 2 * kOuterRadius + 2 * kLeadLength;
    return (width - row) / 2.0;
}

void TProcedureFlow::LocateFlow(QImage& image, int step) const {
    const int current = step < 1 ? 1 : std::min(step, steps_);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(image.rect(), Qt::white);
    const double top = kOuterRadius + 10;             // 40
    const double middle = top + kBarThickness / 2.0;  // 43
    double x = StartX(image.width());
    QFont number(QStringLiteral("微软雅黑"));
    number.setPixelSize(36);
    QFont caption(QStringLiteral("微软雅黑"));
    caption.setPixelSize(16);

    p.fillRect(QRectF(x, top, kLeadLength, kBarThickness), current == 1 ? ActiveLineColor() : LineColor());
    x += kLeadLength;
    for (int i = 1; i <= steps_; ++i) {
        const QColor colour = i == current ? ActiveStepColor() : StepColor();
        QPainterPath ring;  // two ellipses, odd-even filled: a ring 5 pixels wide
        ring.addEllipse(QRectF(x, middle - kOuterRadius, 2 * kOuterRadius, 2 * kOuterRadius));
        ring.addEllipse(QRectF(x + kOuterRadius - kInnerRadius, middle - kInnerRadius, 2 * kInnerRadius,
                               2 * kInnerRadius));
        p.fillPath(ring, colour);
        p.setPen(colour);
        p.setFont(number);
        p.drawText(QRectF(x, middle - kOuterRadius, 2 * kOuterRadius, 2 * kOuterRadius), Qt::AlignCenter,
                   QString::number(i));
        const double centre = x + kOuterRadius;
        x += 2 * kOuterRadius;
        if (i <= captions_.size()) {
            p.setFont(caption);
            p.drawText(QRectF(centre - 80, middle + kOuterRadius + 8, 160, 24), Qt::AlignCenter,
                       captions_[i - 1]);
        }
        if (i < steps_) {
            const bool touches = i == current || i == current - 1;
            p.fillRect(QRectF(x, middle - kBarThickness / 2.0, kStepGap, kBarThickness),
                       touches ? ActiveLineColor() : LineColor());
            x += kStepGap;
        }
    }
    p.fillRect(QRectF(x, middle - kBarThickness / 2.0, kLeadLength, kBarThickness),
               current == steps_ ? ActiveLineColor() : LineColor());
}

}  // namespace kwo::shell
