#include "payment/settlescreens/SettleScreen.h"

#include <stdexcept>

#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "payment/settlescreens/SettleAccess.h"

namespace kwo::ui {

TSettleScreen::TSettleScreen(QWidget* parent, int delay) : TPayScreenFrame(parent) {
    pay_ = GetTaxPayR7Manager();
    if (!pay_)
        throw std::runtime_error(kTaxPayManagerUnavailableText);
    tmrInit = NewLoadTimer(this, delay);
}

void TSettleScreen::AddTitle(const QString& title, QLabel*& titleLabel, QLabel*& monthLabel) {
    titleLabel = new QLabel(title, this);
    titleLabel->setObjectName("lblBBInfo");
    titleLabel->setStyleSheet("font-size: 16px; font-weight: bold;");
    monthLabel = new QLabel(this);
    monthLabel->setObjectName("lblSDYF");
    Heading()->addWidget(titleLabel);
    Heading()->addWidget(monthLabel);
    Heading()->addStretch();
}

}  // namespace kwo::ui
