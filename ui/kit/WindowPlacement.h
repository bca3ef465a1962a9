#pragma once
// Where windows open. A dialog or message box opens centred on the window that owns it (on the screen
// when it has none); every top-level window, whatever it is, lies inside the available area of its
// screen, shrunk to it when it is larger. Windows that place themselves next to a control (hints,
// notices, drop-downs) keep their place, only pulled back onto the screen.

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace kwo::ui {

// The frame rectangle `frame` centred on `anchor` (kept where it is when `anchor` is empty), made no
// larger than `available` and moved inside it.
QRect CentredWithin(const QRect& frame, const QRect& anchor, const QRect& available);
// `frame` no larger than `available` and moved inside it, as little as it takes.
QRect KeptWithin(const QRect& frame, const QRect& available);

// The available area of the screen that holds the middle of `rect` (the primary screen's when none).
QRect AvailableAround(const QRect& rect);

// The room a window sized for a low screen leaves at each edge of it, so that the screen shows around.
inline constexpr int kScreenRoom = 24;
// `wanted` made no larger than the available area of the screen `window` is on (the primary screen's
// while it has none) less kScreenRoom at every edge: the size a window asks for before it is shown, so
// that on a laptop's screen at a large scale it lies inside with its buttons in sight rather than being
// shrunk to cover the whole screen.
QSize SizeForScreen(const QSize& wanted, const QWidget* window);

// Places a top-level window as the rule above says, now.
void PlaceWindow(QWidget* window);

// Whether a compositor runs, so that translucent margins show as translucent (without one they draw
// black). The offscreen platform has none; Wayland always composes.
bool CompositorRunning();

// Applies PlaceWindow to every top-level window the application shows. One per application, however
// many modules call it.
void InstallWindowPlacement();

}  // namespace kwo::ui
