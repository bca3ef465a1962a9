#pragma once
// The business-income payment history: the agent's declared investor declarations by payment time,
// payment state and declaration kind, exported to a workbook. Closing it tells nobody.

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimer>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class TfrmLSCX : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    explicit TfrmLSCX(QWidget* parent = nullptr);

    TVSTGridViewer* Grid() const { return grid_; }
    bool Loaded() const { return loaded_; }
    // The payment times shown first: from the start of the day's year to the last moment of its month
    // (today's unless a caller set another day before the screen is shown).
    void SetPeriodOf(DateTime day);

    QDateEdit* dpkKK_Begin = nullptr;
    QDateEdit* dpkKK_End = nullptr;
    QComboBox* CBBKKZT = nullptr;
    QComboBox* cbbBBLX = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btn_Export = nullptr;
    QTimer* tmrLoadData = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Load();
    void Export();

    ISCJYTaxPayManager* pay_ = nullptr;
    Ref<ITaxPayItems> items_;
    TVSTGridViewer* grid_ = nullptr;
    DateTime payTo_;
    bool periodSet_ = false, loaded_ = false;
};

}  // namespace kwo::ui
