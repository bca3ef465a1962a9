#include "ui/views/FrmCustomedDlg.h"

#include <QPainter>

namespace kwo::ui {

Tfrm_CustomedDlg::Tfrm_CustomedDlg(QWidget* parent) : Tfrm_DlgBase(parent), shadow_(new TFormShadow(this)) {
    pnl_Titile->SetBorderOuter(TFrameStyleEx::fsFlat);
    pnl_Titile->SetBorderSides(sdBottom);
    pnl_Titile->SetFlatColor(15262947);
    pnl_Bottom->SetBorderOuter(TFrameStyleEx::fsFlat);
    pnl_Bottom->SetBorderSides(sdTop);
    pnl_Bottom->SetFlatColor(14210001);
    resize(798, 420);
    shadow_->SetForm(this);
}

Tfrm_CustomedDlg::~Tfrm_CustomedDlg() {
    shadow_->SetForm(nullptr);
}

void Tfrm_CustomedDlg::SetClientSize(int width, int height) {
    shadow_->ResizeForm(QSize(width, height));
}

void Tfrm_CustomedDlg::showEvent(QShowEvent* event) {
    // The frame it casts is settled first; the window placement then centres the whole of it on the
    // owner, inside the screen.
    if (!shadow_->Active() && !shadow_->PlainBorder())
        shadow_->ActivateForDesktop();
    Tfrm_DlgBase::showEvent(event);
}

void Tfrm_CustomedDlg::paintEvent(QPaintEvent* event) {
    // The face under the panels; the shadow paints the margin around it.
    QPainter p(this);
    p.fillRect(contentsRect(), Qt::white);
    Tfrm_DlgBase::paintEvent(event);
}

}  // namespace kwo::ui
