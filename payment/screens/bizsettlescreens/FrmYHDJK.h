#pragma once
// The business-income bank-side voucher screen: the declarations with tax to pay, for whose investors
// the clerk prints the voucher a bank counter needs, and cancels printed ones. A printed declaration
// keeps its voucher's amount until it is cancelled.

#include <QPushButton>
#include <QTimer>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class TfrmYHDJK : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    explicit TfrmYHDJK(QWidget* parent = nullptr);
    ~TfrmYHDJK() override;

    TVSTGridViewer* Grid() const { return grid_; }
    bool Loaded() const { return loaded_; }

    QPushButton* btnDYJSPZ = nullptr;
    QPushButton* btnCXXZ = nullptr;
    QTimer* tmrLoadData = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Load();
    void Print();
    void Cancel();

    ISCJYTaxPayManager* pay_ = nullptr;
    Ref<ITaxPayItems> items_;
    TVSTGridViewer* grid_ = nullptr;
    bool loaded_ = false;
};

}  // namespace kwo::ui
