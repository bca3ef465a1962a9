#include "ui/views/FrmCustomedView.h"

namespace kwo::ui {

Tfrm_CustomedViewer::Tfrm_CustomedViewer(QWidget* parent) : Tfrm_ViewBase(parent) {
    setObjectName(QStringLiteral("frm_CustomedViewer"));
}

}  // namespace kwo::ui
