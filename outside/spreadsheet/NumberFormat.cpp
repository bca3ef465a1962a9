/*
 * Decides from a number format whether a cell holds a date or a time, and converts between serial
 * day numbers, dates, numbers and their texts. A format id or code is first turned into a
 * DateKind, which then steers both SerialToDate and DateCellText. SerialToDate and DateToSerial
 * must apply the same day corrections in opposite directions, for the 1900 and the 1904 system
 * alike. The number functions stand apart from this: one text form is for display, the other keeps
 * the exact value.
 */
#include "outside/spreadsheet/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/TextCodec.h"

namespace kwo::xl {

// Ids outside these ranges, custom ones included, give None; for a custom format the code has to
// be passed to FormatCodeKind.
DateKind BuiltinFormatKind(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 ||
        id == 58)
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56)
        return DateKind::Time;
    if (id == 22)
        return DateKind::DateTime;
    return DateKind::None;
}

DateKind FormatCodeKind(std::string_view code) {
    bool date = false;
    bool time = false;
    // An 'm' is a month or a minute, so it is only noted here and settled after the loop: "mmm"
    // alone is a date, while in "h:mm" the hour makes it minutes.
    bool month = false;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c == ';')
            break;
        if (c == '"') {
            size_t j = code.find('"', i + 1);
            if (j == std::string_view::npos)
                break;
            i = j;
            continue;
        }
        // The character behind each of these is literal, a width or a filler, so the d in "\d"
        // must not count as a day.
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
            continue;
        }
        if (c == '[') {
            size_t j = code.find(']', i + 1);
            if (j == std::string_view::npos)
                break;
            std::string inner = AsciiLower(code.substr(i + 1, j - i - 1));
            // Other brackets, such as [Red], hold colours, conditions or locales; their letters
            // are skipped.
            if (!inner.empty() && inner.find_first_not_of("hms") == std::string::npos)
                time = true;  // elapsed time: [h]:mm:ss
            i = j;
            continue;
        }
        std::string_view rest = code.substr(i);
        // Taken whole, so that its Ms are not noted as months.
        if (rest.size() >= 5 && EqualsNoCase(rest.substr(0, 5), "AM/PM")) {
            time = true;
            i += 4;
            continue;
        }
        if (rest.size() >= 3 && EqualsNoCase(rest.substr(0, 3), "A/P")) {
            time = true;
            i += 2;
            continue;
        }
        if (rest.size() >= 7 && EqualsNoCase(rest.substr(0, 7), "General")) {
            i += 6;
            continue;
        }
        switch (c) {
            case 'y':
            case 'Y':
            case 'd':
            case 'D':
                date = true;
                break;
            case 'h':
            case 'H':
            case 's':
            case 'S':
                time = true;
                break;
            case 'm':
            case 'M':
                month = true;
                break;
            default:
                break;
        }
    }
    if (month && !time)
        date = true;
    if (date && time)
        return DateKind::DateTime;
    if (date)
        return DateKind::Date;
    if (time)
        return DateKind::Time;
    return DateKind::None;
}

namespace {
constexpr double kMaxSerial = 2958465.0;  // 9999-12-31
constexpr double kDays1904 = 1462.0;      // 1904-01-01 as a day number from 1899-12-30
}  // namespace

std::optional<DateTime> SerialToDate(double serial, bool date1904, DateKind kind) {
    if (!std::isfinite(serial) || serial < 0 || serial > kMaxSerial)
        return std::nullopt;
    double days;
    if (date1904) {
        days = serial + kDays1904;
    } else if (serial < 1) {
        if (kind != DateKind::Time)
            return std::nullopt;  // day 0 of the 1900 system is no date
        days = serial;
    } else {
        // Serial 59 becomes day 60, 28 February 1900; serial 61 stays day 61, 1 March.
        days = serial < 61 ? serial + 1 : serial;  // serials below 61 count the nonexistent 1900-02-29
    }
    // Whole seconds: the fractions of a stored time are rounding noise.
    auto ms = static_cast<int64_t>(std::llround(days * 86400.0)) * 1000;
    return DateTime::FromMillis(ms);
}

std::optional<double> DateToSerial(DateTime date, bool date1904) {
    double days = date.ToDayNumber();
    if (date1904) {
        if (days < kDays1904)
            return std::nullopt;
        return days - kDays1904;
    }
    if (days < 2)  // 1900-01-01 is day 2
        return std::nullopt;
    // The reverse of the correction in SerialToDate: day 60 gives 59 and day 61 gives 61, so no
    // date yields a serial from 60 up to 61.
    return days < 61 ? days - 1 : days;
}

std::string DateCellText(DateTime date, DateKind kind) {
    if (kind == DateKind::Time)
        return date.TimeText();
    if (kind == DateKind::DateTime && date.TimePart().Millis() != 0)
        return date.DateTimeText();
    return date.DateText();
}

std::string GeneralNumberText(double value) {
    if (!std::isfinite(value))
        return "#NUM!";
    if (value == 0)
        return "0";
    char buf[40];
    double mag = std::fabs(value);
    if (mag >= 1e-5 && mag < 1e15) {
        std::snprintf(buf, sizeof buf, "%.15g", value);
        std::string s = buf;
        // %g still picks an exponent below 1e-4, or when rounding reaches 1e15; those values go on
        // to the E form below.
        if (s.find('e') == std::string::npos)
            return s;
    }
    std::snprintf(buf, sizeof buf, "%.14E", value);  // "1.23400000000000E+20"
    std::string_view text(buf);
    size_t e = text.find('E');
    std::string_view mant = text.substr(0, e);
    if (mant.find('.') != std::string_view::npos) {
        // "1.23000000000000" is cut to "1.23". For 1e20 the cut leaves "1.", whose point goes too,
        // and the result is "1E+20".
        mant = mant.substr(0, mant.find_last_not_of('0') + 1);
        if (mant.back() == '.')
            mant.remove_suffix(1);
    }
    int ex = std::atoi(buf + e + 1);
    char out[48];
    std::snprintf(out, sizeof out, "%.*sE%c%02d", static_cast<int>(mant.size()), mant.data(),
                  ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
    return out;
}

void AppendNumber(std::string& out, double value) {
    char buf[32];
    // to_chars writes no terminator, so r.ptr marks the end. The sum 0.1 + 0.2 comes out as
    // 0.30000000000000004 here, but as 0.3 in GeneralNumberText.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

std::optional<double> ParseNumberText(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    // from_chars does not accept a leading '+'.
    if (text.front() == '+')
        text.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, which rejects "12px" and "1,000"; the finite test rejects
    // "inf" and "nan", which from_chars reads.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace kwo::xl
