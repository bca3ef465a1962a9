#pragma once
// The wait after a send whose verdict the bureau gives later: the bureau took the request and is working
// on it, so the screen waits a configured number of seconds ("AutoFeedbackTime" of "SysConfig", 30 when
// missing) before it asks for the result. The bar fills a step a second and the dialog closes at 100 %.
// What the wait says and how large it is drawn is its kind's; each screen that waits names its kind.

#include <QLabel>
#include <QSize>
#include <QTimer>

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

struct TAutoFeedbackKind {
    // What the bureau did with the request (lbl2).
    const char* message;
    // The progress text (lbl3), %1 standing for the percentage.
    const char* percent;
    QSize client;
    QSize bar;
    bool closeButton;
    // The wait for a setting of 0 or less: 0 ends it on the first tick.
    int whenNotPositive;
};

class Tfrm_AutoFeedback : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // `total` ticks of a second; the setting AutoFeedbackTime unless given.
    explicit Tfrm_AutoFeedback(const TAutoFeedbackKind& kind, QWidget* parent = nullptr, int total = 0);
    int Total() const { return total_; }

    QTimer* tmr1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QWidget* imgProcessOuter = nullptr;
    QWidget* imgProcessInner = nullptr;

  public slots:
    // One second of the wait (the timer's tick): the bar and percentage of the count so far; at 100 % the
    // dialog ends with OK.
    void Tick();

  private:
    const char* percent_;
    int counter_ = 0;
    int total_ = 30;
};

// Shows the wait modally until it has run out.
void ShowAutoFeedback(const TAutoFeedbackKind& kind);

}  // namespace kwo::ui
