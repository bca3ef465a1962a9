#include "ui/views/QombPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/GdiCanvas.h"

namespace kwo::ui {

TQombPanel::TQombPanel(QWidget* parent) : QWidget(parent) {
    border_.flatColorAdjustment = 30;
    BorderChanged();
}

void TQombPanel::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TQombPanel::SetBorderOuter(TFrameStyleEx style) {
    border_.outer = style;
    BorderChanged();
}

void TQombPanel::SetBorderInner(TFrameStyleEx style) {
    border_.inner = style;
    BorderChanged();
}

void TQombPanel::SetBorderSides(TSides sides) {
    border_.sides = sides;
    BorderChanged();
}

void TQombPanel::SetBorderColor(TColor color) {
    border_.borderColor = color;
    update();
}

void TQombPanel::SetFlatColor(TColor color, int adjustment) {
    border_.flatColor = color;
    border_.flatColorAdjustment = adjustment;
    update();
}

void TQombPanel::SetGradient(TColor start, TColor stop, bool on) {
    gradientStart_ = start;
    gradientStop_ = stop;
    useGradients_ = on;
    update();
}

void TQombPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TQombPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

void TQombPanel::SetAlignmentVertical(TAlignmentVertical alignment) {
    alignmentVertical_ = alignment;
    update();
}

void TQombPanel::SetTransparent(bool on) {
    transparent_ = on;
    setAttribute(Qt::WA_TranslucentBackground, on);
    update();
}

QMargins TQombPanel::BorderMargins() const {
    const int w = FrameStyleWidth(border_.outer, border_.bevelWidth) +
                  FrameStyleWidth(border_.inner, border_.bevelWidth);
    return {HasSide(border_.sides, sdLeft) ? w : 0, HasSide(border_.sides, sdTop) ? w : 0,
            HasSide(border_.sides, sdRight) ? w : 0, HasSide(border_.sides, sdBottom) ? w : 0};
}

void TQombPanel::BorderChanged() {
    setContentsMargins(BorderMargins());
    update();
}

void TQombPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_) {
        if (useGradients_) {
            QLinearGradient g(0, 0, width(), 0);
            g.setColorAt(0, ToQColor(gradientStart_));
            g.setColorAt(1, ToQColor(gradientStop_));
            painter.fillRect(rect(), g);
        } else {
            painter.fillRect(rect(), ToQColor(color_));
        }
    }
    GdiCanvas canvas(painter);
    PanelBorder border = border_;
    border.color = color_;
    border.transparent = transparent_;
    DrawPanelBorder(canvas, {0, 0, width(), height()}, border);
    if (caption_.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ToQColor(clBtnShadow));
    int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
    flags |= alignment_ == TAlignment::taLeftJustify    ? Qt::AlignLeft
             : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                        : Qt::AlignHCenter;
    flags |= alignmentVertical_ == TAlignmentVertical::avTop      ? Qt::AlignTop
             : alignmentVertical_ == TAlignmentVertical::avBottom ? Qt::AlignBottom
                                                                  : Qt::AlignVCenter;
    painter.drawText(contentsRect().adjusted(1, 0, 0, 0), flags, caption_);
}

void TQombPanel::mousePressEvent(QMouseEvent* event) {
    emit OnMouseDown(event);
    QWidget::mousePressEvent(event);
}

void TQombPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}

void TQombPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        update();
        if (isEnabled())
            RestoreChildren();
        else
            RememberAndDisableChildren();
    }
    QWidget::changeEvent(event);
}

void TQombPanel::RememberAndDisableChildren() {
    childrenEnabled_.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Qt has already greyed the children out; isEnabledTo tells what each would be on its own.
        childrenEnabled_.emplace_back(child, child->isEnabledTo(this));
        child->setEnabled(false);
    }
}

void TQombPanel::RestoreChildren() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        bool enable = true;
        for (const auto& [remembered, wasEnabled] : childrenEnabled_) {
            if (remembered == child) {
                enable = wasEnabled;
                break;
            }
        }
        child->setEnabled(enable);
    }
}

}  // namespace kwo::ui
