#include "shell/newshell/BalloonPopup.h"

namespace kwo::shell {

TBalloonPopup::~TBalloonPopup() {
    // A balloon of a list that is gone must not stay on the screen.
    if (shown_)
        frame::DoCloseBalloon();
}

void TBalloonPopup::Popup(const std::string& text, const std::string& title, int x, int y) {
    frame::DoPopupBalloon(text, title, x, y, rect_, reserved_, displayTime_, iconKind_, flag_);
    shown_ = true;
}

void TBalloonPopup::PopupTip(const std::string& text, int x, int y) {
    iconKind_ = 2;
    Popup(text, "", x, y);
}

void TBalloonPopup::Close() {
    frame::DoCloseBalloon();
    shown_ = false;
}

}  // namespace kwo::shell
