#pragma once
// The business-income payment screen: the declared investor declarations of the last period that are
// unpaid or failed and for which the bureau reports an amount due, one row each. The clerk ticks rows,
// picks an agreement where an investor has several (column 11) and pays them by debit; the screen waits
// for the bureau and fetches the results. In the bank-voucher mode it prints bank-side vouchers instead.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class TfrmSKJN : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    // Throws when the payment service cannot be had: the screen is then not opened.
    explicit TfrmSKJN(QWidget* parent = nullptr);
    ~TfrmSKJN() override;

    TVSTGridViewer* Grid() const { return grid_; }
    ITaxPayItems* Items() const { return items_.get(); }
    // True once a load ran to its end.
    bool Loaded() const { return loaded_; }
    // 0 agreement debit, 1 bank-side vouchers.
    void ApplyMode(int mode);

    QPushButton* btnLJJK = nullptr;
    QPushButton* btnJKFK = nullptr;
    QPushButton* btnGXSFXY = nullptr;
    QPushButton* btnDYJSPZ = nullptr;
    QComboBox* cbJKFS = nullptr;
    QLabel* lblModeltips = nullptr;
    QTimer* tmrLoadData = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Load();
    void Fill();
    void ModeChanged(int entry);
    void Pay();
    void RefreshAgreements();
    void FeedBack();
    void PrintVouchers();
    // The agreement lines of one record's download (empty when it has agreements).
    std::string AgreementLines(ITaxPayItem* item, int result);

    ISCJYTaxPayManager* pay_ = nullptr;
    Ref<ITaxPayItems> items_;
    Ref<ISCJYTaxPayXYItems> enterpriseAgreements_;
    TVSTGridViewer* grid_ = nullptr;
    int mode_ = 0;
    bool loaded_ = false;
    bool loading_ = false;
};

}  // namespace kwo::ui
