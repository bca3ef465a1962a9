#pragma once
// The message the filing screens exchange (docs/ViewEmbedding.md, "Screens inside screens"): a detail
// screen embedded in a declaration screen sends it to that screen with 1 when the clerk leaves it, upon
// which the declaration screen takes the detail screen down and reloads its list; a detail screen posts
// it to itself with 0 to run what must wait until it is shown.

#include <QEvent>

namespace kwo::ui {

inline constexpr QEvent::Type kFilingFormEvent = static_cast<QEvent::Type>(0x8309);

class FilingFormEvent : public QEvent {
  public:
    explicit FilingFormEvent(int wparam) : QEvent(kFilingFormEvent), wparam_(wparam) {}
    int WParam() const { return wparam_; }

  private:
    int wparam_;
};

}  // namespace kwo::ui
