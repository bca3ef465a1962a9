#include "outside/ravelin/Debugger.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/core/DateTime.h"
#include "framework/core/Paths.h"
#include "outside/ravelin/Settings.h"

namespace kwo::ravelin {

namespace {

std::filesystem::path LogFileOf(DateTime day) {
    return DataFolder() / "logs" / (day.Format("yyyy-MM-dd") + ".log");
}

}  // namespace

TDebugger::TDebugger() : enabled_(SettingOn("KWO_TRACE", "Trace", "Enabled", false)) {}

bool TDebugger::IsEnabled() {
    return enabled_;
}

void TDebugger::SetEnabled(bool on) {
    enabled_ = on;
}

void TDebugger::Enter(const std::string& name) {
    Write("TRACE", name + " Enter");
}

void TDebugger::Leave(const std::string& name) {
    Write("TRACE", name + " Leave");
}

void TDebugger::TaggedError(const std::string& message) {
    Write("ERROR", message);
}

void TDebugger::Error(const std::string& message) {
    Write("ERROR", message);
}

void TDebugger::Message(const std::string& message) {
    Write("INFO", message);
}

std::string TDebugger::GetLogFile() {
    try {
        return LogFileOf(DateTime::Now()).string();
    } catch (...) {
        return {};
    }
}

void TDebugger::Write(const char* kind, const std::string& text) noexcept {
    if (!enabled_)
        return;
    try {
        DateTime now = DateTime::Now();
        std::string line = now.Format("hh:nn:ss.zzz") + '\t' + kind + '\t' + text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::replace(line.begin(), line.end(), '\r', ' ');
        line += '\n';
        std::filesystem::path file = LogFileOf(now);
        std::lock_guard lock(mutex_);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::app | std::ios::binary) << line;
    } catch (...) {
        // A log that cannot be written never disturbs the traced work.
    }
}

}  // namespace kwo::ravelin
