#pragma once
// "申报请求成功，系统将在 N 秒后自动获取申报结果": the countdown after a successful send. It closes by
// itself with 1 when the seconds ran out, or with 2 on "取消" (the feedback is then left to the user).

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/views/frmDlgBase.h"

namespace kwo::ui {

class Tfrm_FeedbackWaiting : public Tfrm_DlgBase {
    Q_OBJECT
  public:
    explicit Tfrm_FeedbackWaiting(int seconds, QWidget* parent = nullptr);

    // One second passed (the timer's tick; tests call it without waiting).
    void tmr1Timer();
    int Seconds() const { return seconds_; }

    QLabel* lblTimes;
    QPushButton* btnUpdate;
    QTimer* tmr1;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    int seconds_;
};

// With "IfAutoGetFeedback" on (the default) the countdown of "AutoGetFeedbackWaittingTime" seconds,
// modal, and its result; with it off 1 at once.
int ShowFeedbackWaiting(QWidget* parent);

}  // namespace kwo::ui
