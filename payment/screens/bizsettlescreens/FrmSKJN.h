#pragma once
// The business-income payment screen: the declared investor declarations of the last period that are
// unpaid or failed and for which the bureau reports an amount due, one row each. The clerk ticks rows,
// picks an agreement where an investor has several (column 11) and pays them by debit; the screen waits
// for the bureau and fetches the results. In the bank-voucher mode it prints bank-side vouchers instead.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "payment/screens/bizsettlescreens/BizPayScreen.h"

namespace kwo::ui {

class TfrmSKJN : public TBizPayScreen {
    Q_OBJECT
  public:
    // Throws when the payment service cannot be had: the screen is then not opened.
    explicit TfrmSKJN(QWidget* parent = nullptr);

    ITaxPayItems* Items() const { return items_.get(); }
    // 0 agreement debit, 1 bank-side vouchers.
    void ApplyMode(int mode);

    QPushButton* btnLJJK = nullptr;
    QPushButton* btnJKFK = nullptr;
    QPushButton* btnGXSFXY = nullptr;
    QPushButton* btnDYJSPZ = nullptr;
    QComboBox* cbJKFS = nullptr;
    QLabel* lblModeltips = nullptr;

  protected:
    void Load() override;
    // The first showing starts in the debit mode, the choice closed until the load ran.
    void BeforeFirstLoad() override;

  private:
    void Fill();
    void ModeChanged(int entry);
    void Pay();
    void RefreshAgreements();
    void FeedBack();
    void PrintVouchers();
    // The agreement lines of one record's download (empty when it has agreements).
    std::string AgreementLines(ITaxPayItem* item, int result);

    Ref<ISCJYTaxPayXYItems> enterpriseAgreements_;
    int mode_ = 0;
};

}  // namespace kwo::ui
