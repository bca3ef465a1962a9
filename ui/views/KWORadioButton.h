#pragma once
// The radio button of the kit dialogs: the kit's select button over the platform's radio button, with
// the round glyph strip.

#include "ui/views/SelectButton.h"

namespace kwo::ui {

class TKWORadioButton : public TSelectButton<QRadioButton> {
    Q_OBJECT
  public:
    explicit TKWORadioButton(const QString& caption = {}, QWidget* parent = nullptr);
};

}  // namespace kwo::ui
