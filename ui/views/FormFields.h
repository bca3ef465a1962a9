#pragma once
// What every form does with its fields: required fields carry a red "*" before their caption, and a
// refused field is brought into view (every scroll area around it scrolled to it) and given the focus,
// so that the clerk sees what to mend even when it lies below the fold.

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace kwo::ui {

// The caption with the required mark, as rich text.
QString RequiredCaption(const QString& caption);
// A label for a required field.
QLabel* NewRequiredLabel(const QString& caption, QWidget* parent);
// Whether a label carries the required mark.
bool IsMarkedRequired(const QLabel* label);

// One field of a form, after a label of its caption (UTF-8, plain or rich text).
struct TCaptionedField {
    const char* caption;
    QWidget* field;
    // In a row: the field's stretch. In a grid: a wide field takes a row of its own.
    int stretch = 0;
    bool wide = false;
};
// Adds each field to the row after its caption's label (made in `parent`), in order.
void AddCaptionedFields(QBoxLayout* row, QWidget* parent, std::initializer_list<TCaptionedField> fields);
// Places the fields in the grid `perRow` to a row, each after its right-aligned caption's label (made in
// `parent`), from the grid's first row on.
void PlaceCaptionedFields(QGridLayout* grid, QWidget* parent, std::initializer_list<TCaptionedField> fields,
                          int perRow);

// Scrolls every scroll area that holds `field` to it and focuses it.
void BringIntoView(QWidget* field);

}  // namespace kwo::ui
