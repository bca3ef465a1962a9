#pragma once
// "重要提醒": the department-filing registration of the agent is no longer valid.

#include <QPushButton>

#include "shell/common/CustomDlgNew.h"

namespace kwo::olddesk {

class TFrmFBMBACancelHint : public shell::Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit TFrmFBMBACancelHint(QWidget* parent = nullptr);
    QPushButton* btnSave;  // "确定"
};

void ShowFBMBACancelHint();

}  // namespace kwo::olddesk
