#include "ui/kit/DownScroll.h"

#include <QScrollArea>

namespace kwo::ui {

QScrollArea* NewDownScroll(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    // The page's own background shows around and under the content.
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

}  // namespace kwo::ui
