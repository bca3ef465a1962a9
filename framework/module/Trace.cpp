#include "framework/module/Trace.h"

#include <algorithm>

#include "framework/module/ServiceFactoryLookup.h"

namespace kwo {

namespace {

std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

template <class F>
void WithDebugger(F&& f) noexcept {
    try {
        Ref<IDebugger> d = GetDebugger();
        if (d && d->IsEnabled())
            f(*d);
    } catch (...) {
        // Tracing never disturbs the traced work.
    }
}

}  // namespace

bool TraceEnabled() noexcept {
    bool on = false;
    WithDebugger([&](IDebugger&) { on = true; });
    return on;
}

void TraceEnter(const std::string& name) noexcept {
    WithDebugger([&](IDebugger& d) { d.Enter(name); });
}

void TraceExit(const std::string& name) noexcept {
    WithDebugger([&](IDebugger& d) { d.Leave(name); });
}

void TraceError(const std::string& message) noexcept {
    WithDebugger([&](IDebugger& d) {
        if (!message.empty() && message[0] == '[') {
            d.TaggedError(message);
        } else {
            d.Error(message);
        }
    });
}

void TraceMessage(const std::string& message) noexcept {
    WithDebugger([&](IDebugger& d) { d.Message(message); });
}

void TraceSQL(const std::string& statement) noexcept {
    WithDebugger([&](IDebugger& d) { d.Message("SQL:" + OneLine(statement)); });
}

void TraceSQLError(const std::string& statement, const std::string& message) noexcept {
    WithDebugger([&](IDebugger& d) { d.Error("【" + OneLine(statement) + "】:" + OneLine(message)); });
}

}  // namespace kwo
