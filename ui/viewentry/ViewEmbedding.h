#pragma once
// How a view module's screen and the frame meet. Both live in one process with one QApplication, so a
// window handle is the screen's QWidget* as an integer, and the embedding messages are Qt events with
// the messages' own numbers, sent with QCoreApplication::sendEvent (synchronous, like the messages they
// stand for). docs/ViewEmbedding.md tells the whole protocol.

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QWidget>
#include <cstdint>

namespace kwo::ui {

// What a view centre answers when it opened no screen.
inline constexpr intptr_t kNoView = -1;

inline intptr_t ViewHandle(const QWidget* view) {
    return reinterpret_cast<intptr_t>(view);
}

// The widget behind a handle, null for 0 and -1. The handle is not checked: the frame checks that it
// names a live widget before it touches it.
inline QWidget* ViewFromHandle(intptr_t handle) {
    return handle == 0 || handle == kNoView ? nullptr : reinterpret_cast<QWidget*>(handle);
}

// Frame to screen: "you are now embedded in this host".
inline constexpr QEvent::Type kViewEmbedEvent = static_cast<QEvent::Type>(0x8301);
// Screen to host: "my window was made anew". A QWidget keeps its address when it is reparented, so no
// screen ever needs to send it; the number is kept so that it is not used for anything else.
inline constexpr QEvent::Type kViewRecreatedEvent = static_cast<QEvent::Type>(0x8302);
// Screen to host: "I am closing, with this close action".
inline constexpr QEvent::Type kViewClosingEvent = static_cast<QEvent::Type>(0x8303);
static_assert(kViewEmbedEvent > QEvent::User && kViewClosingEvent < QEvent::MaxUser);

// What becomes of a closing screen.
enum class CloseAction : int { None = 0, Hide = 1, Free = 2, Minimize = 3 };

class ViewEmbedEvent : public QEvent {
  public:
    ViewEmbedEvent(QWidget* host, QSize size) : QEvent(kViewEmbedEvent), host_(host), size_(size) {}
    QWidget* Host() const { return host_; }
    // The size the frame asked for first; invalid when it asked for none.
    QSize Size() const { return size_; }

  private:
    QWidget* host_;
    QSize size_;
};

class ViewClosingEvent : public QEvent {
  public:
    explicit ViewClosingEvent(CloseAction action) : QEvent(kViewClosingEvent), action_(action) {}
    CloseAction Action() const { return action_; }

  private:
    CloseAction action_;
};

// A screen's close handler calls this with the host it last knew (keep it in a QPointer, so that a host
// that is gone is null): nothing happens without a host; otherwise it returns after the host has acted.
inline void NotifyViewClosing(QWidget* host, CloseAction action) {
    if (!host)
        return;
    ViewClosingEvent event(action);
    QCoreApplication::sendEvent(host, &event);
}

}  // namespace kwo::ui
