#pragma once
// The confirmation before the month's special deductions are prefilled: the clerk ticks that the prefill
// is wanted (a month whose tax was already paid out must not be prefilled again) and chooses whom it
// covers, every payee or the rows selected in the list.

#include <QPushButton>
#include <string>

#include "ui/views/FrmCustomedDlg.h"
#include "ui/views/KWOCheckBox.h"
#include "ui/views/KWORadioButton.h"

namespace kwo::ykyjscreens {

class Tfrm_YKYJSelect : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_YKYJSelect(QWidget* parent = nullptr);

    // 1 every payee, 2 the selected rows, -1 neither chosen.
    int Scope() const;

    ui::TKWOCheckBox* cbEnter;
    ui::TKWORadioButton* rbfw1;
    ui::TKWORadioButton* rbfw2;
    QPushButton* btnEnter;
    QPushButton* btnCanle;

  private:
    void btnEnterClick();
};

// 1 when the clerk confirmed: `scope` then holds the chosen scope and `confirmed` 1. 2 when the dialog
// was cancelled or closed: `scope` and `confirmed` stay as they came and `message` is empty. An incoming
// scope of 2 preselects the selected rows.
int ShowYKYJSelect(int& scope, int& confirmed, std::string& message);

}  // namespace kwo::ykyjscreens
