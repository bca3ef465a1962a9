#include "ui/views/KWORadioButton.h"

namespace kwo::ui {

TKWORadioButton::TKWORadioButton(const QString& caption, QWidget* parent)
    : TSelectButton(true, caption, parent) {}

}  // namespace kwo::ui
