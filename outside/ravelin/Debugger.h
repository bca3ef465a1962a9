#pragma once
// The debugging service: one line per call in the day log "<data folder>/logs/yyyy-MM-dd.log" while
// tracing is on (KWO_TRACE=1, or [Trace] Enabled=1 in Ravelin.ini; off by default).

#include <atomic>
#include <mutex>
#include <string>

#include "framework/services/DebuggerIntf.h"

namespace kwo::ravelin {

class TDebugger : public Implements<TDebugger, IDebugger> {
  public:
    TDebugger();
    bool IsEnabled() override;
    void SetEnabled(bool on) override;
    void Enter(const std::string& name) override;
    void Leave(const std::string& name) override;
    void TaggedError(const std::string& message) override;
    void Error(const std::string& message) override;
    void Message(const std::string& message) override;
    std::string GetLogFile() override;

  private:
    void Write(const char* kind, const std::string& text) noexcept;

    std::atomic<bool> enabled_;
    std::mutex mutex_;
};

}  // namespace kwo::ravelin
