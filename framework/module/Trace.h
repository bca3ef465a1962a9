#pragma once
// Trace lines through the service library's debugger. Nothing happens without a service library or
// with tracing switched off, and none of these ever throws.

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace kwo {

// "<name> Enter" / "<name> Leave"; the name is "Class.Method".
void TraceEnter(const std::string& name) noexcept;
void TraceExit(const std::string& name) noexcept;
// A message beginning with "[" (the traced name in brackets, then the reason) is a tagged error;
// any other is a plain error line.
void TraceError(const std::string& message) noexcept;
void TraceMessage(const std::string& message) noexcept;
// "SQL:<statement>" with its line breaks replaced by blanks.
void TraceSQL(const std::string& statement) noexcept;
// A failed statement: "【<statement>】:<message>", line breaks replaced by blanks.
void TraceSQLError(const std::string& statement, const std::string& message) noexcept;
bool TraceEnabled() noexcept;

// printf-style information line.
template <class... Args>
void TraceFmt(const char* format, Args&&... args) noexcept {
    if (!TraceEnabled())
        return;
    char buf[2048];
    std::snprintf(buf, sizeof buf, format, std::forward<Args>(args)...);
    TraceMessage(buf);
}

// Logs the entry now and the exit on every way out of the scope.
class TraceScope {
  public:
    explicit TraceScope(std::string name) : name_(std::move(name)) { TraceEnter(name_); }
    ~TraceScope() { TraceExit(name_); }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;
    const std::string& Name() const { return name_; }
    // "[Class.Method]reason", the convention of every traced method's exception handler.
    void Error(const std::string& reason) const noexcept { TraceError("[" + name_ + "]" + reason); }

  private:
    std::string name_;
};

// Runs |body| traced under |name|: its entry and exit logged, and an exception logged as
// "[name]reason" and swallowed, so that a handler leaves things as far as it got.
template <class Body>
void RunTraced(const std::string& name, Body&& body) {
    TraceScope trace(name);
    try {
        body();
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

// As RunTraced, for a body with an answer: `failed` when an exception ended it.
template <class Result, class Body>
Result AnswerTraced(const std::string& name, Result failed, Body&& body) {
    TraceScope trace(name);
    try {
        return body();
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return failed;
    }
}

}  // namespace kwo
