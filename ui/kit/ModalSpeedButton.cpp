/*
 * Sets the dialog button's own size, font and colours, and paints it by passing the base class's
 * colour properties to DrawModalButtonFace, so that here a colour setter does change the picture.
 */
#include "ui/kit/ModalSpeedButton.h"

namespace kwo::ui {

TModalSpeedButton::TModalSpeedButton(QWidget* parent) : TKWOSpeedButton(parent) {
    resize(67, 22);
    // Drops the kit font set by the base constructor; an empty QFont lets the widget inherit its
    // font again.
    setFont(QFont());
    SetColor(16571337);
    SetColorWhenDown(16433314);
    SetHotTrackColor(16433314);
    SetFontColor(clBtnText);
}

void TModalSpeedButton::PaintFace(QPainter& canvas) {
    ModalButtonFace f;
    // Replaces the whole base part, so it has to come before the colour fields are filled.
    static_cast<ButtonFace&>(f) = FaceBase();
    f.faceColor = Color();
    f.captionColor = FontColor();
    f.lightColor = LightColor();
    f.shadowColor = ShadowColor();
    f.colorWhenDown = ColorWhenDown();
    f.hotTrackColor = HotTrackColor();
    f.borderFocusColor = BorderFocusColor();
    f.disableFontColor = DisableFontColor();
    f.hasBorder = HasBorder();
    f.boldFocusBorder = BoldFocusBorder();
    f.focused = hasFocus();
    f.flat = Flat();
    DrawModalButtonFace(canvas, f);
}

// The focused button stays hot when the mouse leaves.
void TModalSpeedButton::MouseLeft() {
    if (hasFocus())
        return;
    // Also reached on focus loss, since Qt has moved the focus before it sends the event.
    TKWOSpeedButton::MouseLeft();
}

}  // namespace kwo::ui
