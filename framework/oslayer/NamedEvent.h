#pragma once
// A named event shared by the processes of one user: created by the first that opens the name (with
// its reset kind and initial state), opened by the others. A manual-reset event stays set until it is
// reset; an auto-reset event lets one waiter through and resets itself.

#include <string>

#include "framework/oslayer/NamedSegment.h"
#include "framework/oslayer/OsApi.h"

namespace kwo::os {

class KWO_OS_API TNamedEvent {
  public:
    TNamedEvent() = default;
    ~TNamedEvent() { Close(); }
    TNamedEvent(const TNamedEvent&) = delete;
    TNamedEvent& operator=(const TNamedEvent&) = delete;

    // Creates or opens the event; reset kind and initial state count only for the creator. False with
    // the reason.
    bool Open(const std::string& name, bool manualReset, bool initialState, std::string& error);
    void Close() noexcept { segment_.Close(); }
    bool IsOpen() const { return segment_.IsOpen(); }
    // True when this holder made the event (false when another process had it already).
    bool Created() const { return segment_.Created(); }

    bool Set();
    bool Reset();
    // True when the event is set within `timeoutMs` (0 tests without waiting); an auto-reset event is
    // reset by the waiter it lets through.
    bool Wait(int timeoutMs);

  private:
    TNamedSegment segment_;
};

}  // namespace kwo::os
