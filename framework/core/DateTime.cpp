#include "framework/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kwo {

namespace {

// Days from 1970-01-01 to 1899-12-30.
constexpr int64_t kEpochShift = -25569;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool ReadInt(std::string_view s, size_t pos, size_t len, int& out) {
    if (pos + len > s.size())
        return false;
    int v = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

// Howard Hinnant's civil-calendar algorithms, shifted to the 1899-12-30 epoch.
int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 - kEpochShift;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += kEpochShift + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

DateTime DateTime::NoDate() {
    return DateTime(DaysFromCivil(100, 1, 1) * kMsPerDay);
}

std::optional<DateTime> DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int ms) {
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > kwo::DaysInMonth(y, mo))
        return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return std::nullopt;
    return DateTime(DaysFromCivil(y, mo, d) * kMsPerDay + ((h * 60 + mi) * 60 + s) * int64_t{1000} + ms);
}

namespace {

// A trial run (KWO_TODAY=yyyy-MM-dd in the environment, docs/LocalBureau.md) moves the clock by whole
// days to that day, its hours running on, as the local bureau started on the same day does. Read once:
// a run's clock never jumps.
int TrialDays() {
    static const int days = [] {
        const char* text = std::getenv("KWO_TODAY");
        const std::optional<DateTime> day = text && *text ? DateTime::Parse(text) : std::nullopt;
        if (!day)
            return 0;
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return static_cast<int>(day->DatePart().Millis() / DateTime::kMsPerDay -
                                DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
    }();
    return days;
}

}  // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                     tm.tm_sec > 59 ? 59 : tm.tm_sec, ms)
        ->AddDays(TrialDays());
}

DateTime DateTime::Today() {
    return Now().DatePart();
}

DateTime DateTime::FromDayNumber(double days) {
    return DateTime(static_cast<int64_t>(days * kMsPerDay + (days < 0 ? -0.5 : 0.5)));
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
        t.remove_suffix(1);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    // Time of day alone.
    if (t.size() == 8 && t[2] == ':' && t[5] == ':') {
        if (!ReadInt(t, 0, 2, h) || !ReadInt(t, 3, 2, mi) || !ReadInt(t, 6, 2, s))
            return std::nullopt;
        if (h > 23 || mi > 59 || s > 59)
            return std::nullopt;
        return DateTime(((h * 60 + mi) * 60 + s) * int64_t{1000});
    }
    size_t pos = 0;
    if (t.size() == 8) {
        if (!ReadInt(t, 0, 4, y) || !ReadInt(t, 4, 2, mo) || !ReadInt(t, 6, 2, d))
            return std::nullopt;
        return FromParts(y, mo, d);
    }
    if (t.size() < 10 || !ReadInt(t, 0, 4, y) || !(t[4] == '-' || t[4] == '/') || t[7] != t[4] ||
        !ReadInt(t, 5, 2, mo) || !ReadInt(t, 8, 2, d))
        return std::nullopt;
    pos = 10;
    if (pos < t.size()) {
        if (t[pos] != ' ' && t[pos] != 'T')
            return std::nullopt;
        ++pos;
        if (!ReadInt(t, pos, 2, h) || pos + 2 >= t.size() || t[pos + 2] != ':' || !ReadInt(t, pos + 3, 2, mi))
            return std::nullopt;
        pos += 5;
        if (pos < t.size()) {
            if (t[pos] != ':' || !ReadInt(t, pos + 1, 2, s))
                return std::nullopt;
            pos += 3;
            if (pos < t.size()) {
                if (t[pos] != '.' || !ReadInt(t, pos + 1, 3, ms) || pos + 4 != t.size())
                    return std::nullopt;
            }
        }
    }
    return FromParts(y, mo, d, h, mi, s, ms);
}

DateTime DateTime::DatePart() const {
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>((ms_ - DatePart().ms_) / 3'600'000);
}
int DateTime::Minute() const {
    return static_cast<int>((ms_ - DatePart().ms_) / 60'000 % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ms_ - DatePart().ms_) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((ms_ - DatePart().ms_) % 1000);
}
int DateTime::DayOfWeek() const {
    // 1899-12-30 was a Saturday.
    int64_t wd = (FloorDiv(ms_, kMsPerDay) % 7 + 7 + 5) % 7;  // 0 = Monday
    return static_cast<int>(wd) + 1;
}
int DateTime::DaysInMonth() const {
    return kwo::DaysInMonth(Year(), Month());
}

DateTime DateTime::AddMonths(int n) const {
    int y = Year(), m = Month(), d = Day();
    int total = y * 12 + (m - 1) + n;
    int ny = total / 12, nm = total % 12 + 1;
    if (d > kwo::DaysInMonth(ny, nm))
        d = kwo::DaysInMonth(ny, nm);
    return DateTime(DaysFromCivil(ny, nm, d) * kMsPerDay + (ms_ - DatePart().ms_));
}

namespace {

// The digits of `value` into `at`, `count` of them with leading zeros.
void PutDigits(char* at, int value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10)
        at[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::string DateTime::DateText() const {
    int y, mo, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, mo, d);
    if (y < 0 || y > 9999)
        return Format("yyyy-MM-dd");
    char text[10] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0};
    PutDigits(text, y, 4);
    PutDigits(text + 5, mo, 2);
    PutDigits(text + 8, d, 2);
    return std::string(text, sizeof text);
}

std::string DateTime::MonthText() const {
    int y, mo, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, mo, d);
    if (y < 0 || y > 9999)
        return Format("yyyyMM");
    char text[6];
    PutDigits(text, y, 4);
    PutDigits(text + 4, mo, 2);
    return std::string(text, sizeof text);
}

std::string DateTime::Format(std::string_view p) const {
    int y, mo, d;
    CivilFromDays(FloorDiv(ms_, kMsPerDay), y, mo, d);
    const int h = Hour(), mi = Minute(), s = Second(), ms = Millisecond();
    std::string out;
    bool afterHour = false;
    for (size_t i = 0; i < p.size();) {
        auto at = [&](std::string_view tok) { return p.compare(i, tok.size(), tok) == 0; };
        // A field of as many digits at least as it has letters; the pattern is read on past them.
        auto field = [&](int v, int digits) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%0*d", digits, v);
            out += buf;
            i += static_cast<size_t>(digits);
        };
        char c = p[i];
        // A month, day, hour, minute or second takes two digits when its letter is doubled.
        const int letters = i + 1 < p.size() && p[i + 1] == c ? 2 : 1;
        if (c == '"' || c == '\'') {
            size_t end = p.find(c, i + 1);
            if (end == std::string_view::npos)
                end = p.size();
            out.append(p.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (at("yyyy")) {
            field(y, 4);
        } else if (at("yy")) {
            field(y % 100, 2);
        } else if (c == 'M' || (c == 'm' && !afterHour)) {
            field(mo, letters);
        } else if (c == 'm' || c == 'n') {
            field(mi, letters);
            afterHour = false;
        } else if (c == 'd') {
            field(d, letters);
        } else if (c == 'h' || c == 'H') {
            field(h, letters);
            afterHour = true;
        } else if (c == 's') {
            field(s, letters);
        } else if (at("zzz")) {
            field(ms, 3);
        } else {
            out += c;
            i += 1;
        }
    }
    return out;
}

}  // namespace kwo
