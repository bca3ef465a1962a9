#pragma once
// The two dialogs of a payment: the choice of the three-party agreement whose account is debited, which
// sends the asynchronous debit, and the wait for the bureau's result.

#include <QLabel>
#include <functional>

#include "payment/settlecore/TaxPayR7Intf.h"
#include "ui/views/AutoFeedback.h"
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

// The wait for the result of a debit (0 or less seconds set waits the default 30); and the one of the
// business-income payment, which shows its own caption and texts.
const TAutoFeedbackLook& PaymentWait();
const TAutoFeedbackLook& BusinessPaymentWait();
// Shows the wait modally; with `resultIn` it ends as soon as that says the bureau has the result.
void ShowPaymentWait(std::function<bool()> resultIn = {}, const TAutoFeedbackLook& look = PaymentWait());

}  // namespace kwo::ui
