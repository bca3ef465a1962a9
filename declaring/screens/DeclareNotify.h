#pragma once
// The notifications a screen opened from the declaration view sends back to it: Qt events with the
// messages' numbers, delivered only to a widget that is still alive (the view may have closed since).

#include <QEvent>
#include <QWidget>
#include <cstdint>
#include <string>

namespace kwo::ui {

// WParam 1: data changed, reload the attached-form managers; 0: refresh the attached-form hint only.
inline constexpr int WM_FJM_DATACHANGED = 0x2B10;
// WParam 3: go to the declaration step (sent, not posted).
inline constexpr int WM_FJM_GOTOSTAGE = 0x2B11;
// The declaration step rebuilds its head and buttons.
inline constexpr int WM_FJM_RELOAD = 0x8071;

class TDeclareNotifyEvent : public QEvent {
  public:
    TDeclareNotifyEvent(int message, intptr_t wParam)
        : QEvent(static_cast<QEvent::Type>(message)), wParam_(wParam) {}
    intptr_t WParam() const { return wParam_; }
    static bool Is(const QEvent* e, int message) { return e->type() == static_cast<QEvent::Type>(message); }

  private:
    intptr_t wParam_;
};

// The handle a parameter text names under `key` ("Handle", "PreHandle"); 0 when missing or no number.
intptr_t HandleParam(const std::string& params, const char* key);

// The live widget behind a handle; null for 0, -1 or a widget that is gone.
QWidget* LiveWidget(intptr_t handle);
// Posts (queues) the notification; nothing for a handle without a live widget.
void PostDeclareNotify(intptr_t handle, int message, intptr_t wParam);
// The property by which a declaration view names its function ("09-01-00-00"), so that a screen that
// was not opened from it (an income list opened from the navigation) can still tell it of changes.
inline constexpr const char* kDeclareViewCodeProperty = "declareViewCode";
// Posts the notification to the live widget behind `handle` and to every open declaration view of the
// function `viewCode` (empty: none), each once.
void PostDeclareNotify(intptr_t handle, const std::string& viewCode, int message, intptr_t wParam);
// Sends it and returns after the receiver handled it; false when there was no live widget.
bool SendDeclareNotify(intptr_t handle, int message, intptr_t wParam);

}  // namespace kwo::ui
