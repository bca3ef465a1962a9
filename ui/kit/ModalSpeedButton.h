#pragma once
// The starting program's message-dialog button: the kit button painted from its colour properties
// (gradient face for the modern style) instead of from its kind.

#include "ui/kit/KWOSpeedButton.h"

namespace kwo::ui {

class TModalSpeedButton : public TKWOSpeedButton {
    Q_OBJECT
  public:
    explicit TModalSpeedButton(QWidget* parent = nullptr);

  protected:
    void PaintFace(QPainter& canvas) override;
    void MouseLeft() override;
};

}  // namespace kwo::ui
