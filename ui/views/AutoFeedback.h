#pragma once
// The wait after a send whose result the bureau works out later: a bar that fills a step a second over
// a configured number of seconds ("AutoFeedbackTime" of "SysConfig", 30 when missing) and closes the
// dialog with OK at 100 %. A wait that is told how to ask whether the result is in ends as soon as it
// is, so the configured time is only the longest wait. The screens that wait differ in their texts and
// in what a length of 0 or less means; `TAutoFeedbackLook` carries that.

#include <QLabel>
#include <QSize>
#include <QTimer>
#include <functional>

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

struct TAutoFeedbackLook {
    QString caption;  // the window's caption, none when empty
    QString message;  // what the bureau did with the send (`lbl2`)
    QString percent;  // the percentage line (`lbl3`), "%1" the percentage
    QSize client;
    QSize bar;
    bool closeButton = true;
    // A length of 0 or less: true ends the wait on its first tick, false waits the default 30.
    bool nothingEndsAtOnce = true;
};

class Tfrm_AutoFeedback : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // `total` ticks of a second; the setting unless given.
    explicit Tfrm_AutoFeedback(const TAutoFeedbackLook& look, QWidget* parent = nullptr, int total = 0);

    // Asked at every tick; true ends the wait at once, at 100 %.
    void SetResultIn(std::function<bool()> resultIn) { resultIn_ = std::move(resultIn); }
    int Total() const { return total_; }

    QTimer* tmr1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QWidget* imgProcessOuter = nullptr;
    QWidget* imgProcessInner = nullptr;

  public slots:
    // One second of the wait (the timer's tick): the bar and percentage of the count so far.
    void Tick();

  private:
    void ShowPercent(int percent, int width);

    QString percentText_;
    std::function<bool()> resultIn_;
    int count_ = 0;
    int total_ = 30;
};

// Shows the wait modally until it has run out or, with `resultIn`, until the result is in.
void ShowAutoFeedback(const TAutoFeedbackLook& look, std::function<bool()> resultIn = {});

}  // namespace kwo::ui
