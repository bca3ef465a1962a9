#include "ui/views/ClickControl.h"

#include <QMouseEvent>

#include "ui/kit/KitDrawing.h"

namespace kwo::ui {

TClickControl::TClickControl(QWidget* parent, QSize size, Qt::MouseButtons clickButtons)
    : QWidget(parent), clickButtons_(clickButtons) {
    kitFont_ = font();
    ApplyKitDefaultFont(kitFont_);
    setFont(kitFont_);
    resize(size);
    setCursor(Qt::PointingHandCursor);
}

void TClickControl::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if ((event->button() & clickButtons_) && isEnabled() && rect().contains(event->position().toPoint()))
        emit OnClick();
}

}  // namespace kwo::ui
