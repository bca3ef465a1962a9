#include "ui/views/KWOCheckBox.h"

namespace kwo::ui {

TKWOCheckBox::TKWOCheckBox(QWidget* parent) : TKWOCheckBox(QString(), parent) {}

TKWOCheckBox::TKWOCheckBox(const QString& caption, QWidget* parent) : TSelectButton(false, caption, parent) {}

}  // namespace kwo::ui
