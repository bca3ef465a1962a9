#pragma once
// Tolerant reading of the dates people and old files write: "2024-3-5", "2024.03.05", "2024/3/5",
// "20240305", "2024年3月5日", each optionally with a time.

#include <stdexcept>
#include <string>

#include "framework/core/DateTime.h"

namespace kwo {

class DateConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws DateConvertError (after tracing "<text>转为日期失败，当前日期格式：yyyy-m-d") when the text is
// no date; an empty text is no date.
DateTime StrToDateTimeEx(const std::string& text);
// The date part of StrToDateTimeEx.
DateTime StrToDateEx(const std::string& text);
// The same reading; `fallback` instead of an error, and nothing traced.
DateTime StrToDateTimeDefEx(const std::string& text, DateTime fallback);
DateTime StrToDateDefEx(const std::string& text, DateTime fallback);

}  // namespace kwo
