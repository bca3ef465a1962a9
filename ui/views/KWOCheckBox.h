#pragma once
// The check box of the kit dialogs: the kit's select button over the platform's check box, with the
// square glyph strip.

#include "ui/views/SelectButton.h"

namespace kwo::ui {

class TKWOCheckBox : public TSelectButton<QCheckBox> {
    Q_OBJECT
  public:
    explicit TKWOCheckBox(QWidget* parent = nullptr);
    explicit TKWOCheckBox(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace kwo::ui
