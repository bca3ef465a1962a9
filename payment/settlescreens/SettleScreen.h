#pragma once
// What the withheld-tax payment screens are made of alike: the payment service, the grid of the
// records shown, and the timer of the opening load, which each screen connects to what it loads and
// starts; Loaded() turns true where that load says so.

#include <QTimer>

#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class TSettleScreen : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    TVSTGridViewer* Grid() const { return grid_; }
    bool Loaded() const { return loaded_; }

    QTimer* tmrInit = nullptr;

  protected:
    // Throws when the payment service cannot be had: the screen is then not opened. The opening timer
    // fires `delay` milliseconds after it is started.
    explicit TSettleScreen(QWidget* parent, int delay = 10);

    ITaxPayR7Manager* pay_ = nullptr;
    TVSTGridViewer* grid_ = nullptr;
    bool loaded_ = false;
};

}  // namespace kwo::ui
