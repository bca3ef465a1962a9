#include <gtest/gtest.h>

#include "framework/module/DateParse.h"

namespace {

TEST(DateParse, ReadsTheFormsPeopleWrite) {
    struct Case {
        const char* text;
        const char* read;
    } cases[] = {
        {"2024-03-05", "2024-03-05 00:00:00"},
        {"2024-3-5", "2024-03-05 00:00:00"},
        {"2024.3.5", "2024-03-05 00:00:00"},
        {"2024/03/05 8:05", "2024-03-05 08:05:00"},
        {"20240305", "2024-03-05 00:00:00"},
        {"2024年3月5日", "2024-03-05 00:00:00"},
        {"2024年03月05日 13:01:02", "2024-03-05 13:01:02"},
        {" 2024-03-05 ", "2024-03-05 00:00:00"},
        {"2019-12-31-", "2019-12-31 00:00:00"},
        {"2019-12-31x", "2019-12-31 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kwo::StrToDateTimeEx(c.text).DateTimeText(), c.read) << c.text;
    }
    EXPECT_EQ(kwo::StrToDateEx("2024-03-05 23:59:59").DateTimeText(), "2024-03-05 00:00:00");
}

TEST(DateParse, NoDateRaisesOrGivesTheFallback) {
    for (const char* text : {"", "abc", "2024-02-30", "2024-13-01", "1234567", "12:30:00x"}) {
        EXPECT_THROW(kwo::StrToDateTimeEx(text), kwo::DateConvertError) << text;
        EXPECT_EQ(kwo::StrToDateTimeDefEx(text, kwo::DateTime::NoDate()), kwo::DateTime::NoDate()) << text;
    }
    try {
        kwo::StrToDateTimeEx("2024年13月1日");
        FAIL();
    } catch (const kwo::DateConvertError& e) {
        EXPECT_STREQ(e.what(), "2024-13-1转为日期失败，当前日期格式：yyyy-m-d");
    }
}

}  // namespace
