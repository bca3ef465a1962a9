#pragma once
// One date-time type for the whole program: milliseconds from 1899-12-30 00:00:00, local civil time
// without a zone. Two sentinels matter to stored data: the zero date 1899-12-30 (what an unset value
// reads as) and the no-date 0100-01-01 (what cleared records hold).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwo {

class DateTime {
  public:
    constexpr DateTime() = default;  // the zero date 1899-12-30 00:00:00

    static DateTime Zero() { return DateTime(); }
    static DateTime NoDate();  // 0100-01-01 00:00:00
    // Nothing when a field is out of range (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int msec = 0);
    static DateTime FromMillis(int64_t ms) { return DateTime(ms); }
    static DateTime Now();
    static DateTime Today();

    // Strict reading of the text forms this program writes: "yyyy-MM-dd", "yyyy-MM-dd hh:mm",
    // "yyyy-MM-dd hh:mm:ss" (optionally ".zzz", 'T' for the blank), "yyyyMMdd", "yyyy/MM/dd", "hh:mm:ss".
    static std::optional<DateTime> Parse(std::string_view text);

    int64_t Millis() const { return ms_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 1 = Monday .. 7 = Sunday
    int DaysInMonth() const;

    DateTime DatePart() const;
    DateTime TimePart() const { return DateTime(ms_ - DatePart().ms_); }
    DateTime AddDays(int days) const { return DateTime(ms_ + int64_t{days} * kMsPerDay); }
    DateTime AddSeconds(int64_t s) const { return DateTime(ms_ + s * 1000); }
    // Same day of a month `n` months away, kept within that month (31 January + 1 = 28/29 February).
    DateTime AddMonths(int n) const;

    bool IsZero() const { return ms_ == 0; }
    bool IsNoDate() const { return *this == NoDate(); }
    // A value that stands for "no date": the zero date, the no-date or anything before 1900.
    bool IsEmptyDate() const { return Year() < 1900; }

    // Patterns: yyyy yy MM M dd d hh HH h nn mm (minutes after an hour, else month) ss s zzz;
    // text in double or single quotes and every other character are copied.
    std::string Format(std::string_view pattern) const;
    // The same texts as their patterns give, written digit by digit: rows and keys make them by the
    // hundred thousand.
    std::string DateText() const;
    std::string DateTimeText() const { return Format("yyyy-MM-dd hh:nn:ss"); }
    std::string TimeText() const { return Format("hh:nn:ss"); }
    std::string MonthText() const;  // "yyyyMM", an income month

    // Delphi-style day numbers, where other programs exchange them (days from 1899-12-30).
    double ToDayNumber() const { return static_cast<double>(ms_) / kMsPerDay; }
    static DateTime FromDayNumber(double days);

    friend constexpr auto operator<=>(DateTime, DateTime) = default;
    friend constexpr bool operator==(DateTime, DateTime) = default;

    static constexpr int64_t kMsPerDay = 86'400'000;

  private:
    constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

// Days of a civil date from 1899-12-30, and back (proleptic Gregorian).
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int& year, int& month, int& day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace kwo
