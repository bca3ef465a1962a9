#pragma once
// The payment screen: the declarations of the chosen income months that wait for payment, one batch per
// declaration with its levy details below it. The clerk ticks one batch, chooses an agreement and the
// debit goes out; then the screen waits for the bureau and fetches the result. Opening fetches the
// outstanding feedback first and says what it found.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "payment/settlescreens/SettleScreen.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class Tfrm_PayTaxR7SKJNMain : public TSettleScreen {
    Q_OBJECT
  public:
    // Throws when the payment service cannot be had: the screen is then not opened.
    explicit Tfrm_PayTaxR7SKJNMain(QWidget* parent = nullptr);

    QLabel* lblSDYF = nullptr;
    QLabel* lblBBInfo = nullptr;
    QLabel* lblYBTSE = nullptr;
    QPushButton* btnTaxPay = nullptr;
    QPushButton* btnFeedBack = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnHistory = nullptr;
    QPushButton* btnSearch = nullptr;
    QComboBox* cbxSdyfQ = nullptr;
    QComboBox* cbxSdyfZ = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void FirstLoad();
    void ShowFound();
    void Condition();
    bool MonthsChosen();
    bool LoadAgreements();
    void FetchPayable();
    void Fill();
    void Ticked();
    void ShowTickedSum();
    void Pay();
    void Export(bool all);

    Ref<ITaxPayR7PCQueryCondition> condition_;
    Ref<ITaxPayR7PCItems> all_, ticked_;
    Ref<ITaxPayR7XYItems> agreements_;
};

}  // namespace kwo::ui
