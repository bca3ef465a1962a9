#pragma once
// The bank-side vouchers of the current income month: the declarations that may be paid at a bank
// counter with the state of their vouchers; one ticked declaration's voucher is printed, exported or
// cancelled.

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "payment/settlescreens/SettleScreen.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class Tfrm_PayTaxYHDJKPZView : public TSettleScreen {
    Q_OBJECT
  public:
    explicit Tfrm_PayTaxYHDJKPZView(QWidget* parent = nullptr);

    QLabel* lblSDYF = nullptr;
    QLabel* lblBBInfo = nullptr;
    QPushButton* btnDYJSPZ = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void Load();
    void Fill();
    // The one ticked record, or the button's message for none or several.
    bool OneTicked(const char* none, const char* several);
    void Print();
    void Export();
    void Cancel();

    Ref<ITaxPayYHDJKPZItems> all_, ticked_;
};

}  // namespace kwo::ui
