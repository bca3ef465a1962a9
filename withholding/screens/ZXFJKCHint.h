#pragma once
// The reminder before the month's wages are filled: download the payees' latest special-deduction
// records first. Once ticked "本月不再提示" it stays away for the rest of that income month.

#include <QLabel>
#include <QPushButton>

#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOCheckBox.h"

namespace kwo::ykyjscreens {

class Tfrm_ZxfjkcHint : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_ZxfjkcHint(QWidget* parent = nullptr);

    QLabel* lbl_SRE;
    ui::TKWOCheckBox* chk1;
    QPushButton* btnSave;
};

// The user setting that keeps the hint away: section "ShowZxfjkcHintInZCGZXJ", the income month as key,
// "1" for not again this month.
inline constexpr const char* kZxfjkcHintSection = "ShowZxfjkcHintInZCGZXJ";

// Shows the hint unless the setting for the current income month says not to.
void ShowZxfjkcHintInZCGZXJ();

}  // namespace kwo::ykyjscreens
