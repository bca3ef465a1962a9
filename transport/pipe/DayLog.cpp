#include "transport/pipe/DayLog.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "framework/core/DateTime.h"
#include "framework/core/Paths.h"

namespace kwo::pipe {

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
std::string g_suffix;
bool g_cleaned = false;

fs::path LogFile(const std::string& suffix, DateTime day) {
    return fs::path(DayLogFolder()) / ("AppFrame_" + suffix + "[" + day.Format("yyyy-MM-dd") + "].log");
}

}  // namespace

std::string DayLogFolder() {
    return (DataFolder() / "Temp").string();
}

void SetDayLogSuffix(const std::string& suffix) {
    std::lock_guard lock(g_mutex);
    g_suffix = suffix;
}

void WriteDayLog(const std::string& message) noexcept {
    try {
        std::lock_guard lock(g_mutex);
        std::error_code ec;
        if (!fs::is_directory(DayLogFolder(), ec))
            return;
        DateTime now = DateTime::Now();
        if (!g_cleaned) {
            g_cleaned = true;
            for (int d = 7; d <= 14; ++d)
                fs::remove(LogFile(g_suffix, now.AddDays(-d)), ec);
        }
        std::ofstream out(LogFile(g_suffix, now), std::ios::app | std::ios::binary);
        out << now.Format("yyyy-MM-dd hh:nn:ss.zzz") << ": [Trd:" << syscall(SYS_gettid) << "]" << message
            << "\r\n";
    } catch (...) {
    }
}

}  // namespace kwo::pipe
