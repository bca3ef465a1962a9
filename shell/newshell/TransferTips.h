#pragma once
// "通知": the offer, at start, to move the old-rules client's agents and payees into this client.

#include <QPushButton>

#include "shell/common/CustomDlgNew.h"

namespace kwo::shell {

class Tfrm_TransferTips : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit Tfrm_TransferTips(QWidget* parent = nullptr);
    QPushButton* btn_Add;    // "马上迁移"
    QPushButton* btnCancle;  // "无需迁移"
};

// Modal, centred on the screen; true for "马上迁移".
bool ShowTransferTips();

}  // namespace kwo::shell
