#pragma once
// The three dialogs of the UnionPay payment: the confirmation before a payment (with "本月不再提示"),
// the question whether the payment page was paid, and the one-time reminder about the browser, whose
// close buttons wait for a countdown.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

class Tfrm_YLJKHint : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_YLJKHint(QWidget* parent = nullptr);
    QCheckBox* chkNoRemind = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void Close(int result);
};

// 1 when the clerk confirmed, else 0. Skipped (1) when the current income month was ticked off.
int ShowFrmYLJKHint();

class TfrmDialog : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    TfrmDialog(const QString& title, const QString& message, QWidget* parent = nullptr);
    QLabel* lblMessage = nullptr;
};

// 1 "支付完成", 2 "支付未完成", 0 closed otherwise.
int AskPaymentDone(const QString& title, const QString& message);

class TfrmIERemind : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // The address the help link opens: setting "YLJK"/"BrowserHelpUrl" of the system configuration.
    explicit TfrmIERemind(QWidget* parent = nullptr);
    // One second of the countdown; at 0 both close buttons are enabled and the count is hidden.
    void Tick();
    QLabel* lblCount = nullptr;
    QPushButton* btnClose = nullptr;
    QTimer* tmrCount = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int count_ = 9;
};

}  // namespace kwo::ui
