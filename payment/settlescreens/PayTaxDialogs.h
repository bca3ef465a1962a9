#pragma once
// The two dialogs of a payment: the choice of the three-party agreement whose account is debited, which
// sends the asynchronous debit, and the wait for the bureau's result, a bar that fills over the
// configured seconds.

#include <QLabel>
#include <QTimer>

#include "payment/settlecore/TaxPayR7Intf.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/VSTGridView.h"

class QPushButton;

namespace kwo::ui {

class Tfrm_PayTaxChoose : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // Offers the agreements (a copy: the caller's list keeps all of them) for the first batch.
    Tfrm_PayTaxChoose(ITaxPayR7XYItems* agreements, ITaxPayR7PCItems* batches, QWidget* parent = nullptr);

    TVSTGridViewer* Grid() const { return grid_; }
    QLabel* lblJE = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    void FormCreate() override;

  private:
    void Ticked();
    void Confirm();

    Ref<ITaxPayR7XYItems> offered_;
    Ref<ITaxPayR7PCItems> batches_;
    TVSTGridViewer* grid_ = nullptr;
    int lastTicked_ = -1;
};

// True when the agreement was chosen and the debit went out.
bool ShowPayTaxChoose(ITaxPayR7XYItems* agreements, ITaxPayR7PCItems* batches);

class Tfrm_AutoFeedback : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // `total` ticks of a second; the setting AutoFeedbackTime unless given (0 or less counts as 30).
    explicit Tfrm_AutoFeedback(QWidget* parent = nullptr, int total = 0);

    // One tick: the bar and percentage of the count so far; at 100 % the dialog ends with OK.
    void Tick();
    int Total() const { return total_; }
    QTimer* tmr1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QWidget* imgProcessOuter = nullptr;
    QWidget* imgProcessInner = nullptr;

  private:
    int count_ = 0;
    int total_ = 30;
};

void ShowAutoFeedback();

}  // namespace kwo::ui
