#pragma once
// The day log of the pipe units: "<data folder>/Temp/AppFrame_<suffix>[YYYY-MM-DD].log", one line per
// message, "YYYY-MM-DD HH:MM:SS.zzz: [Trd:<thread id>]<message>" and CRLF. Nothing is written while
// the Temp folder is missing (the HTTP client creates it). The first write of a process deletes the
// logs of the days 7 to 14 before today. Never throws.

#include <string>

namespace kwo::pipe {

void WriteDayLog(const std::string& message) noexcept;
// The module-wide suffix of the log's name (empty in WireLink).
void SetDayLogSuffix(const std::string& suffix);
std::string DayLogFolder();

}  // namespace kwo::pipe
