#pragma once
// The business-income payment history: the agent's declared investor declarations by payment time,
// payment state and declaration kind, exported to a workbook. Closing it tells nobody.

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"
#include "payment/screens/bizsettlescreens/BizPayScreen.h"

namespace kwo::ui {

class TfrmLSCX : public TBizPayScreen {
    Q_OBJECT
  public:
    explicit TfrmLSCX(QWidget* parent = nullptr);
    // The payment times shown first: from the start of the day's year to the last moment of its month
    // (today's unless a caller set another day before the screen is shown).
    void SetPeriodOf(DateTime day);

    QDateEdit* dpkKK_Begin = nullptr;
    QDateEdit* dpkKK_End = nullptr;
    QComboBox* CBBKKZT = nullptr;
    QComboBox* cbbBBLX = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btn_Export = nullptr;

  protected:
    void Load() override;
    // The period shown first and the choices of state and kind.
    void BeforeFirstLoad() override;

  private:
    void Export();

    DateTime payTo_;
    bool periodSet_ = false;
};

}  // namespace kwo::ui
