#pragma once
// The business-income bank-side voucher screen: the declarations with tax to pay, for whose investors
// the clerk prints the voucher a bank counter needs, and cancels printed ones. A printed declaration
// keeps its voucher's amount until it is cancelled.

#include <QPushButton>

#include "payment/screens/bizsettlescreens/BizPayScreen.h"

namespace kwo::ui {

class TfrmYHDJK : public TBizPayScreen {
    Q_OBJECT
  public:
    explicit TfrmYHDJK(QWidget* parent = nullptr);

    QPushButton* btnDYJSPZ = nullptr;
    QPushButton* btnCXXZ = nullptr;

  protected:
    void Load() override;

  private:
    void Print();
    void Cancel();
};

}  // namespace kwo::ui
