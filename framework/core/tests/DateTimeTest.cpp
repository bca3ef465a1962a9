/*
 * Checks DateTime against fixed values: its two empty dates, day numbers, text forms, strict
 * parsing and month arithmetic. The last test concerns the clock, which can be given another day
 * through the environment. It starts this same program again as a child process, because the day
 * is settled at the first reading of the clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "framework/core/DateTime.h"

using kwo::DateTime;

namespace {

TEST(DateTime, SentinelsHaveTheirCalendarDays) {
    // Day numbers count from this date: 1899-12-31 is 1 and 1900-01-01 is 2, as expected below.
    EXPECT_EQ(DateTime::Zero().DateText(), "1899-12-30");
    EXPECT_EQ(DateTime::Zero().ToDayNumber(), 0.0);
    EXPECT_EQ(DateTime::NoDate().DateText(), "0100-01-01");
    EXPECT_TRUE(DateTime::NoDate().IsEmptyDate());
    EXPECT_TRUE(DateTime::Zero().IsEmptyDate());
    // FromParts returns an optional value, which is why it is dereferenced.
    EXPECT_FALSE(DateTime::FromParts(1900, 1, 1)->IsEmptyDate());
    EXPECT_LT(DateTime::NoDate(), DateTime::Zero());
    // Known day numbers of the common epoch.
    EXPECT_EQ(DateTime::FromParts(1900, 1, 1)->ToDayNumber(), 2.0);
    EXPECT_EQ(DateTime::FromParts(2019, 1, 1)->ToDayNumber(), 43466.0);
}

TEST(DateTime, WritesTheTextFormsOfStoredData) {
    // The last argument is milliseconds; DateTimeText and TimeText leave them out, and zzz writes
    // them padded as 012.
    auto t = *DateTime::FromParts(2026, 3, 7, 9, 5, 4, 12);
    EXPECT_EQ(t.DateTimeText(), "2026-03-07 09:05:04");
    EXPECT_EQ(t.DateText(), "2026-03-07");
    EXPECT_EQ(t.TimeText(), "09:05:04");
    EXPECT_EQ(t.MonthText(), "202603");
    EXPECT_EQ(t.Format("yyyy年MM月dd日"), "2026年03月07日");
    // The meaning of mm depends on its place: the month after yyyy, the minutes after hh. A single
    // m or d writes no leading zero, and quoted text is copied as it is.
    EXPECT_EQ(t.Format("yyyy-mm-dd hh:mm:ss.zzz"), "2026-03-07 09:05:04.012");
    EXPECT_EQ(t.Format("yyyy-m-d"), "2026-3-7");
    EXPECT_EQ(t.Format("'at' hh:nn"), "at 09:05");
}

// Parsing is narrower than Format: "2026-3-7" can be written but not read. Days are checked
// against the calendar, so 20240229 is accepted and 20230229 refused, and 24:00:00 is not taken as
// the next midnight.
TEST(DateTime, ReadsItsTextFormsStrictly) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: refused
    } cases[] = {
        {"2026-03-07", "2026-03-07 00:00:00"},
        {"2026-03-07 13:45:10", "2026-03-07 13:45:10"},
        {"2026-03-07 13:45", "2026-03-07 13:45:00"},
        {"2026/03/07", "2026-03-07 00:00:00"},
        {"20240229", "2024-02-29 00:00:00"},
        {"2026-03-07T01:02:03.500", "2026-03-07 01:02:03"},
        {"0100-01-01", "0100-01-01 00:00:00"},
        {"20230229", nullptr},
        {"2026-13-01", nullptr},
        {"2026-02-30", nullptr},
        {"2026-3-7", nullptr},
        {"yesterday", nullptr},
        {"", nullptr},
        {"2026-03-07 24:00:00", nullptr},
    };
    for (const auto& c : cases) {
        auto d = DateTime::Parse(c.text);
        if (c.written) {
            // ASSERT, since the next line dereferences the value.
            ASSERT_TRUE(d) << c.text;
            EXPECT_EQ(d->DateTimeText(), c.written) << c.text;
        } else {
            EXPECT_FALSE(d) << c.text;
        }
    }
}

// A day the target month lacks becomes that month's last day: January 31 plus one month is
// February 29 in 2024, and minus two months is November 30. Twelve months on, the 31st exists and
// stays.
TEST(DateTime, MonthArithmeticStaysInTheTargetMonth) {
    auto jan31 = *DateTime::FromParts(2024, 1, 31);
    EXPECT_EQ(jan31.AddMonths(1).DateText(), "2024-02-29");
    EXPECT_EQ(jan31.AddMonths(-2).DateText(), "2023-11-30");
    EXPECT_EQ(jan31.AddMonths(12).DateText(), "2025-01-31");
    EXPECT_EQ(jan31.AddDays(-31).DateText(), "2023-12-31");
    EXPECT_EQ(DateTime::FromParts(2026, 12, 19)->DayOfWeek(), 6);  // a Saturday
    EXPECT_EQ(DateTime::FromParts(2023, 2, 1)->DaysInMonth(), 28);
}

// A trial run's clock reads its day once, at the first reading, so the test runs itself again with
// the day set: the date is that day, whatever the real one, and the hours run on; a text that is no
// date moves nothing.
TEST(DateTime, ATrialRunTakesTheDayItIsGiven) {
    // Set only for the child process. Returning from this branch is what stops the child from
    // starting children of its own.
    if (const char* expected = std::getenv("KWO_TRIAL_EXPECTED")) {
        const DateTime first = DateTime::Now();
        EXPECT_EQ(DateTime::Today().DateText(), expected);
        EXPECT_GE(DateTime::Now(), first);
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string today = DateTime::Today().DateText();
    // Month 13 does not exist, so the third child is expected to show the real day, read here by
    // the parent.
    for (const auto& [day, expected] : {std::pair<std::string, std::string>{"2027-01-10", "2027-01-10"},
                                        {"2024-02-29", "2024-02-29"},
                                        {"2027-13-01", today}}) {
        // The assignments before the command reach the child alone. The filter limits it to this
        // test, and the quotes allow for blanks in the program's path.
        const std::string command = "KWO_TODAY=" + day + " KWO_TRIAL_EXPECTED=" + expected + " '" + self +
                                    "' --gtest_filter=DateTime.ATrialRunTakesTheDayItIsGiven > /dev/null";
        // The child's output is discarded; its exit status is 0 only if its own expectations held.
        EXPECT_EQ(std::system(command.c_str()), 0) << day;
    }
}

}  // namespace
