#pragma once
// The frame's balloon tips: a small box pointing at a screen point, with an optional icon and title
// above its text, that closes by itself after its display time, when another balloon is shown or on
// DoCloseBalloon. One balloon at a time, user-interface thread only.

#include <QWidget>
#include <cstdint>
#include <string>

#include "outside/frameinfo/FrameApi.h"

namespace kwo::frame {

// The area the balloon belongs to, in screen coordinates; all zero: the point alone.
struct TBalloonRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Icon kinds: 0 none, 1 information, 2 warning, 3 error. The icon shows only beside a title. `flag`
// 1 draws the box with its pointer, 0 without. `displayMs` 0 keeps it until it is closed.
FRAME_API void DoPopupBalloon(const std::string& text, const std::string& title, int x, int y,
                              const TBalloonRect& rect, int reserved, int displayMs, uint8_t iconKind,
                              uint8_t flag);
FRAME_API void DoCloseBalloon();
// The balloon shown now, null when none.
FRAME_API QWidget* ShownBalloon();

}  // namespace kwo::frame
