#pragma once
// The wait after a send of technology-achievement filings: the bureau took them and is examining them, so
// the screen waits a configured number of seconds ("AutoFeedbackTime" of "SysConfig", 30 when missing)
// before it asks for the verdicts. The bar fills a step a second and the dialog closes at 100 %.

#include <QLabel>
#include <QTimer>

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

class Tfrm_AutoFeedback : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_AutoFeedback(QWidget* parent = nullptr);
    int Length() const { return length_; }

  public slots:
    // One second of the wait (the timer's tick).
    void Tick();

  private:
    QLabel* lbl3_;
    QWidget* imgProcessOuter_;
    QWidget* imgProcessInner_;
    QTimer* tmr1_;
    int counter_ = 0;
    int length_ = 30;
};

// Shows the wait modally until it has run out.
void ShowAutoFeedback();

}  // namespace kwo::ui
