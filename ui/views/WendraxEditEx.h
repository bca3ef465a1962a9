#pragma once
// The in-cell text and number box of the kit's grids: a kit edit box that takes free text or a number
// with a fixed count of decimals (none for a whole number), a leading minus allowed.

#include "ui/views/KWOEdit.h"

namespace kwo::ui {

class TWendraxEditEx : public TKWOEdit {
    Q_OBJECT
  public:
    explicit TWendraxEditEx(QWidget* parent = nullptr) : TKWOEdit(parent) {}

    // Numbers only, with at most `decimals` digits after the point (0: a whole number).
    void SetNumericInput(int decimals);
    // Any text.
    void SetFreeTextInput();
    bool NumericInput() const { return numeric_; }

  private:
    bool numeric_ = false;
};

}  // namespace kwo::ui
