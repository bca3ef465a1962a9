#pragma once
// The base of the flat controls that draw themselves and answer a click: the kit's default font, the
// pointing hand, a starting size, and OnClick when a press of one of the control's buttons is let go
// inside it.

#include <QWidget>

namespace kwo::ui {

class TClickControl : public QWidget {
    Q_OBJECT
  public:
    TClickControl(QWidget* parent, QSize size, Qt::MouseButtons clickButtons);

    // The kit's default font the control was made with.
    QFont KitFont() const { return kitFont_; }

  signals:
    void OnClick();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QFont kitFont_;
    Qt::MouseButtons clickButtons_;
};

}  // namespace kwo::ui
