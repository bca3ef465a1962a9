#pragma once
// Number formats as far as reading needs them (is it a date?), serial day numbers, and the general
// text form of numbers.

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/DateTime.h"

namespace kwo::xl {

enum class DateKind { None, Date, DateTime, Time };

// The built-in formats (ids below 164), including the ones of Chinese installations (27-36, 50-58).
DateKind BuiltinFormatKind(int id);
// A format code such as "yyyy-mm-dd" or "#,##0.00": the first section decides.
DateKind FormatCodeKind(std::string_view code);

// Serial day numbers of the 1900 date system (with its 29 February 1900) or of the 1904 system.
// Nothing for a number that stands for no date (negative, or beyond 9999).
std::optional<DateTime> SerialToDate(double serial, bool date1904, DateKind kind);
// Nothing for a date before 1900-01-01 (before 1904-01-01 in the 1904 system).
std::optional<double> DateToSerial(DateTime date, bool date1904);

// "yyyy-MM-dd", "yyyy-MM-dd hh:nn:ss" when there is a time of day, "hh:nn:ss" for a time.
std::string DateCellText(DateTime date, DateKind kind);

// The general form: at most 15 significant digits, no trailing zeros ("250.5", "0.3", "1E+20").
std::string GeneralNumberText(double value);
// Shortest text that reads back as the same double (for the file).
void AppendNumber(std::string& out, double value);

// A text that is a plain decimal number ("12", "-3.5", " 1e3 "); nothing otherwise.
std::optional<double> ParseNumberText(std::string_view text);

}  // namespace kwo::xl
