#pragma once
// A balloon tip of the frame for the shell's lists: shows a text (with a title, or without one as a
// plain tip) at a screen point and closes it again. The frame shows one balloon at a time.

#include <cstdint>
#include <string>

#include "outside/frameinfo/Balloon.h"

namespace kwo::shell {

class TBalloonPopup {
  public:
    TBalloonPopup() = default;
    ~TBalloonPopup();
    TBalloonPopup(const TBalloonPopup&) = delete;
    TBalloonPopup& operator=(const TBalloonPopup&) = delete;

    void Popup(const std::string& text, const std::string& title, int x, int y);
    // Without title, as a warning-kind tip.
    void PopupTip(const std::string& text, int x, int y);
    void Close();

    int DisplayTime() const { return displayTime_; }
    void SetDisplayTime(int ms) { displayTime_ = ms; }

  private:
    uint8_t iconKind_ = 0;
    uint8_t flag_ = 1;
    frame::TBalloonRect rect_{};
    int reserved_ = 0;
    int displayTime_ = 5000;
    bool shown_ = false;
};

}  // namespace kwo::shell
