#pragma once
// "同步人员": what the copy from the old-rules client does, asked before it runs.

#include <QPushButton>

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::payeescreens {

class Tfrm_ClerkTransConfirm : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_ClerkTransConfirm(QWidget* parent = nullptr);

    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace kwo::payeescreens
