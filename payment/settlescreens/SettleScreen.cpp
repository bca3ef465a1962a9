#include "payment/settlescreens/SettleScreen.h"

#include <stdexcept>

#include "payment/settlescreens/SettleAccess.h"

namespace kwo::ui {

TSettleScreen::TSettleScreen(QWidget* parent, int delay) : Tfrm_CustomedViewer(parent) {
    pay_ = GetTaxPayR7Manager();
    if (!pay_)
        throw std::runtime_error("创建薪酬通知管理接口失败！");
    tmrInit = NewLoadTimer(this, delay);
}

}  // namespace kwo::ui
