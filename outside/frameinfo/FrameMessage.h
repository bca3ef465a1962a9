#pragma once
// A frame message: a numbered text that a module sends to the frame's main window and that the window
// has handled when the send returns (the copy-data message of other systems). In one process with one
// QApplication it is a Qt event sent with QCoreApplication::sendEvent.

#include <QEvent>
#include <cstdint>
#include <string>

namespace kwo::frame {

inline constexpr QEvent::Type kFrameMessageEvent = static_cast<QEvent::Type>(0x804A);
static_assert(kFrameMessageEvent > QEvent::User && kFrameMessageEvent < QEvent::MaxUser);

// The menu manager's entries changed what they offer (an entry hidden or shown, a set read): the
// frame builds its navigation again. Posted (PostFrameMessage), so that a run of changes is handled
// once the caller's work is done.
inline constexpr int kMenuChangedMessage = 1341;

class TFrameMessageEvent : public QEvent {
  public:
    TFrameMessageEvent(int code, std::string text, intptr_t sender)
        : QEvent(kFrameMessageEvent), code_(code), text_(std::move(text)), sender_(sender) {}
    // The message code (the data word).
    int Code() const { return code_; }
    const std::string& Text() const { return text_; }
    // The text's bytes with the terminating zero.
    size_t DataSize() const { return text_.size() + 1; }
    // The sending application's window handle, 0 without one.
    intptr_t Sender() const { return sender_; }
    // The window's answer to the sender (0 unless the window sets one; 999 refuses what was asked).
    int Result() const { return result_; }
    void SetResult(int result) { result_ = result; }

  private:
    int code_;
    std::string text_;
    intptr_t sender_;
    int result_ = 0;
};

}  // namespace kwo::frame
