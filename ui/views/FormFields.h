#pragma once
// What every form does with its fields: required fields carry a red "*" before their caption, and a
// refused field is brought into view (every scroll area around it scrolled to it) and given the focus,
// so that the clerk sees what to mend even when it lies below the fold.

#include <QLabel>
#include <QString>
#include <QWidget>

namespace kwo::ui {

// The caption with the required mark, as rich text.
QString RequiredCaption(const QString& caption);
// A label for a required field.
QLabel* NewRequiredLabel(const QString& caption, QWidget* parent);
// Whether a label carries the required mark.
bool IsMarkedRequired(const QLabel* label);

// Scrolls every scroll area that holds `field` to it and focuses it.
void BringIntoView(QWidget* field);

}  // namespace kwo::ui
