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

void AddCaptionedFields(QBoxLayout* row, QWidget* parent, std::initializer_list<TCaptionedField> fields) {
    for (const TCaptionedField& f : fields) {
        row->addWidget(new QLabel(QString::fromUtf8(f.caption), parent));
        row->addWidget(f.field, f.stretch);
    }
}

void PlaceCaptionedFields(QGridLayout* grid, QWidget* parent, std::initializer_list<TCaptionedField> fields,
                          int perRow) {
    const int width = perRow * 2;
    int row = 0, column = 0;
    for (const TCaptionedField& f : fields) {
        if (f.wide && column != 0) {
            ++row;
            column = 0;
        }
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), parent), row, column, Qt::AlignRight);
        grid->addWidget(f.field, row, column + 1, 1, f.wide ? width - 1 : 1);
        column += f.wide ? width : 2;
        if (column >= width) {
            ++row;
            column = 0;
        }
    }
}

}  // namespace kwo::ui
