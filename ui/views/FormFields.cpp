#include "ui/views/FormFields.h"

#include <QScrollArea>

namespace kwo::ui {

namespace {

const QString kMark = QStringLiteral("<span style=\"color:#E0393E\">*</span>");

}  // namespace

QString RequiredCaption(const QString& caption) {
    return kMark + caption.toHtmlEscaped();
}

QLabel* NewRequiredLabel(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(RequiredCaption(caption), parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

bool IsMarkedRequired(const QLabel* label) {
    return label && label->text().startsWith(kMark);
}

void BringIntoView(QWidget* field) {
    if (field == nullptr)
        return;
    // Inner areas first, so that an outer area then scrolls to where the inner one shows the field.
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w);
            area && area->widget() && area->widget()->isAncestorOf(field))
            area->ensureWidgetVisible(field);
    // The form gives the focus, not the clerk: a picker takes it without dropping its list.
    field->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace kwo::ui
