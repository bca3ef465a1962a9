#include "payment/settlescreens/PayScreenFrame.h"

namespace kwo::ui {

TPayScreenFrame::TPayScreenFrame(QWidget* parent)
    : Tfrm_CustomedViewer(parent), column_(new QVBoxLayout(this)), heading_(new QHBoxLayout) {}

QWidget* TPayScreenFrame::PlaceGridPanel() {
    column_->addLayout(heading_);
    auto* panel = new QWidget(this);
    panel->setObjectName("pnlVST");
    column_->addWidget(panel, 1);
    return panel;
}

}  // namespace kwo::ui
