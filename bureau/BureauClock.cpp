#include "bureau/BureauClock.h"

#include <cstdio>
#include <ctime>

#include "framework/core/DateTime.h"

namespace kwo::localbureau {

bool BureauClock::SetToday(const std::string& day) {
    const std::optional<DateTime> date = day.size() == 10 ? DateTime::Parse(day) : std::nullopt;
    if (!date)
        return false;
    // China's date now, in days from 1899-12-30 as the date's, whatever the zone the bureau runs in.
    using namespace std::chrono;
    const int64_t chinaMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
                            int64_t{8} * 3600 * 1000;
    const int64_t chinaToday = chinaMs / DateTime::kMsPerDay + DaysFromCivil(1970, 1, 1);
    days_ = date->DatePart().Millis() / DateTime::kMsPerDay - chinaToday;
    return true;
}

std::chrono::system_clock::time_point BureauClock::Now() const {
    return std::chrono::system_clock::now() + std::chrono::hours(24 * days_.load());
}

std::string HttpDate(std::chrono::system_clock::time_point moment) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::chrono::system_clock::to_time_t(moment);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

}  // namespace kwo::localbureau
