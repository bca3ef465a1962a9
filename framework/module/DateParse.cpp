/*
 * Turns loosely written date text into a DateTime through one shared reader, Read. The strict
 * DateTime::Parse gets the first try; when it fails, the text is rewritten to dashes, stripped of
 * stray characters and split into numbers. The four public functions differ only in whether
 * failure throws or yields the fallback, and in whether the time part is kept. No state is held
 * between calls.
 */
#include "framework/module/DateParse.h"

#include <optional>
#include <vector>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

constexpr const char* kShortDateFormat = "yyyy-m-d";

// The search resumes behind the inserted text, so a replacement is never scanned again. `from`
// must not be empty, or the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// Splits "a-b-c" of digit groups; nothing when a group is empty or not all digits.
std::optional<std::vector<int>> Numbers(std::string_view s, char sep) {
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        size_t end = s.find(sep, start);
        std::string_view part =
            s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The limit of four digits keeps v at 9999 or below, so it cannot overflow. A trailing
        // separator, as in "2024-3-", leaves an empty last group and fails here too.
        if (part.empty() || part.size() > 4)
            return std::nullopt;
        int v = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            v = v * 10 + (c - '0');
        }
        out.push_back(v);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

// The module's own short form: year-month-day with one or two digit month and day, then an optional
// time h:n[:s].
std::optional<DateTime> ReadModuleForm(std::string_view s) {
    s = Trim(s);
    std::string_view datePart = s, timePart;
    size_t blank = s.find(' ');
    if (blank != std::string_view::npos) {
        datePart = s.substr(0, blank);
        timePart = Trim(s.substr(blank + 1));
    }
    auto d = Numbers(datePart, '-');
    // Years below 100 are refused, so "24-3-5" is not read as a year. Month, day and time go to
    // FromParts without a range check here.
    if (!d || d->size() != 3 || (*d)[0] < 100)
        return std::nullopt;
    int h = 0, mi = 0, sec = 0;
    if (!timePart.empty()) {
        auto t = Numbers(timePart, ':');
        if (!t || t->size() < 2 || t->size() > 3)
            return std::nullopt;
        h = (*t)[0];
        mi = (*t)[1];
        // Missing seconds count as 0: "2024-3-5 8:30" gives 2024, 3, 5, 8, 30, 0.
        sec = t->size() == 3 ? (*t)[2] : 0;
    }
    return DateTime::FromParts((*d)[0], (*d)[1], (*d)[2], h, mi, sec);
}

std::optional<DateTime> Read(const std::string& text, std::string& cleaned) {
    cleaned = text;
    if (auto d = DateTime::Parse(text))
        return d;
    std::string s(Trim(text));
    if (s.size() == 8 && s.find_first_of("-/.") == std::string::npos) {
        // Eight bytes without a separator are cut 4-2-2: "20240305" becomes "2024-03-05".
        s = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
    } else {
        ReplaceAll(s, ".", "-");
        ReplaceAll(s, "/", "-");
        ReplaceAll(s, "年", "-");
        ReplaceAll(s, "月", "-");
        ReplaceAll(s, "日", "");
    }
    // Keep digits, ':' and blanks and the first two '-'; drop every other character.
    std::string kept;
    int dashes = 0;
    for (char c : s) {
        if ((c >= '0' && c <= '9') || c == ':' || c == ' ') {
            kept += c;
        } else if (c == '-' && dashes < 2) {
            kept += c;
            ++dashes;
        }
    }
    // On failure the caller's message shows this filtered text, not the raw input.
    cleaned = kept;
    return ReadModuleForm(kept);
}

}  // namespace

DateTime StrToDateTimeEx(const std::string& text) {
    std::string cleaned;
    if (auto d = Read(text, cleaned))
        return *d;
    std::string message = cleaned + "转为日期失败，当前日期格式：" + kShortDateFormat;
    TraceError(message);
    throw DateConvertError(message);
}

DateTime StrToDateEx(const std::string& text) {
    return StrToDateTimeEx(text).DatePart();
}

DateTime StrToDateTimeDefEx(const std::string& text, DateTime fallback) {
    std::string cleaned;
    auto d = Read(text, cleaned);
    return d ? *d : fallback;
}

// A date that was read loses its time, but the fallback is returned unchanged, with any time it
// carries.
DateTime StrToDateDefEx(const std::string& text, DateTime fallback) {
    std::string cleaned;
    auto d = Read(text, cleaned);
    return d ? d->DatePart() : fallback;
}

}  // namespace kwo
