#include "ui/views/RangeFields.h"

#include <QLabel>

namespace kwo::ui {

void AddRangeFields(QBoxLayout* bar, QWidget* owner, const QString& caption, QWidget* start, QWidget* end) {
    if (!caption.isEmpty())
        bar->addWidget(new QLabel(caption, owner));
    bar->addWidget(start);
    bar->addWidget(new QLabel(QStringLiteral("至"), owner));
    bar->addWidget(end);
}

std::pair<QDateEdit*, QDateEdit*> NewDateRange(QWidget* owner, const QString& format, const char* startName,
                                               const char* endName) {
    auto* start = new QDateEdit(owner);
    auto* end = new QDateEdit(owner);
    for (QDateEdit* e : {start, end}) {
        e->setDisplayFormat(format);
        e->setCalendarPopup(true);
    }
    if (startName)
        start->setObjectName(startName);
    if (endName)
        end->setObjectName(endName);
    return {start, end};
}

}  // namespace kwo::ui
