#pragma once
// What the withheld-tax payment screens are made of alike: the payment frame, the payment service, and
// the timer of the opening load, which each screen connects to what it loads and starts; Loaded()
// turns true where that load says so.

#include <QLabel>
#include <QTimer>

#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "payment/settlescreens/PayScreenFrame.h"

namespace kwo::ui {

class TSettleScreen : public TPayScreenFrame {
    Q_OBJECT
  public:
    QTimer* tmrInit = nullptr;

  protected:
    // Throws when the payment service cannot be had: the screen is then not opened. The opening timer
    // fires `delay` milliseconds after it is started.
    explicit TSettleScreen(QWidget* parent, int delay = 10);

    // The heading's bold title (lblBBInfo) and the income month beside it (lblSDYF, empty until the
    // screen sets it), then the stretch; the screen adds its controls to the right.
    void AddTitle(const QString& title, QLabel*& titleLabel, QLabel*& monthLabel);

    ITaxPayR7Manager* pay_ = nullptr;
};

}  // namespace kwo::ui
