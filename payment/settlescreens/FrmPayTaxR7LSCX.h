#pragma once
// The payment history: the stored batches of a range of tax periods, of any state, the paid ones or
// those waiting for the bureau's result; and the dialog of one batch's levy details. Both export.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "payment/settlescreens/SettleScreen.h"
#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class Tfrm_PayTaxR7LSCXMain : public TSettleScreen {
    Q_OBJECT
  public:
    explicit Tfrm_PayTaxR7LSCXMain(QWidget* parent = nullptr);

    // The batch's details, or the delay message when its result has not come back whole.
    virtual void ShowDetail(ITaxPayR7PCItem* batch);

    QDateEdit* dtSdyfQ = nullptr;
    QDateEdit* dtSdyfZ = nullptr;
    QComboBox* cbxJkzt = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnShowDetail = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnFeedBack = nullptr;

  private:
    void Defaults();
    void Load();
    void Fill();

    Ref<ITaxPayR7PCQueryCondition> condition_;
    Ref<ITaxPayR7PCItems> batches_;
};

class Tfrm_PayTaxR7LSCXDetail : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_PayTaxR7LSCXDetail(ITaxPayR7PCItem* batch, QWidget* parent = nullptr);

    TVSTGridViewer* Grid() const { return grid_; }
    QLineEdit *edtJkzh = nullptr, *edtKhyh = nullptr, *edtSdyf = nullptr, *edtBBLB = nullptr,
              *edtJkrq = nullptr, *edtJkzt = nullptr, *edtSjse = nullptr;
    QPushButton* btnExport = nullptr;

  protected:
    void FormCreate() override;

  private:
    Ref<ITaxPayR7PCItem> batch_;
    TVSTGridViewer* grid_ = nullptr;
};

void ShowPayTaxDetail(ITaxPayR7PCItem* batch);

}  // namespace kwo::ui
