#pragma once
// The screen base of the view modules.

#include "ui/views/FrmViewBase.h"

namespace kwo::ui {

class Tfrm_CustomedViewer : public Tfrm_ViewBase {
    Q_OBJECT
  public:
    explicit Tfrm_CustomedViewer(QWidget* parent = nullptr);
};

}  // namespace kwo::ui
