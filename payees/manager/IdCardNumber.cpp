#include "payees/manager/IdCardNumber.h"

#include <algorithm>

#include "framework/core/TextCodec.h"
#include "framework/records/ErrorInfo.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

std::string Fmt(const char* pattern, std::string_view part) {
    return IErrorInfo::FormatText(pattern, std::string(part));
}

// The date checks shared by both forms; positions of year, month and day given.
std::string CheckDate(int year, std::string_view month, std::string_view day) {
    const int m = Number(month);
    if (m < 1 || m > 12)
        return Fmt("身份证号码无效:月份必须在01-12之间(%s)", month);
    const int d = Number(day);
    if (d < 1 || d > DaysInMonth(year, m))
        return Fmt("身份证号码无效:日期无效,不能为零或超出当月最大值(%s)", day);
    return {};
}

}  // namespace

char IdCardCheckChar(std::string_view first17) {
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kChars[] = "10X98765432";
    if (first17.size() < 17 || !AllDigits(first17.substr(0, 17)))
        return '\0';
    int sum = 0;
    for (size_t i = 0; i < 17; ++i)
        sum += (first17[i] - '0') * kWeights[i];
    return kChars[sum % 11];
}

std::string CheckIdCardNumber(std::string_view number) {
    if (number.size() != 15 && number.size() != 18)
        return kIdCardLengthText;
    if (number.size() == 15) {
        if (!AllDigits(number))
            return Fmt("身份证号码无效:15位证号只能由数字组成(%s)", number);
        return CheckDate(1900 + Number(number.substr(6, 2)), number.substr(8, 2), number.substr(10, 2));
    }
    const std::string upper = AsciiUpper(number);
    const std::string_view n(upper);
    if (!AllDigits(n.substr(0, 17)) || !(AllDigits(n.substr(17)) || n[17] == 'X'))
        return Fmt("身份证号码无效:18位证号只能由数字和末位的X组成(%s)", number);
    const std::string_view century = n.substr(6, 2);
    if (const int c = Number(century); c < 18 || c > 20)
        return Fmt("身份证号码无效:18位证号的年份前两位必须在18-20之间(%s)", century);
    if (std::string reason = CheckDate(Number(n.substr(6, 4)), n.substr(10, 2), n.substr(12, 2));
        !reason.empty())
        return reason;
    if (IdCardCheckChar(n) != n[17])
        return Fmt("身份证号码无效:校验位错误(%s)", n.substr(17));
    return {};
}

std::optional<IdCardInfo> ReadIdCardNumber(std::string_view number) {
    if (!CheckIdCardNumber(number).empty())
        return std::nullopt;
    const bool longForm = number.size() == 18;
    const int year = longForm ? Number(number.substr(6, 4)) : 1900 + Number(number.substr(6, 2));
    const size_t at = longForm ? 10 : 8;
    auto date = DateTime::FromParts(year, Number(number.substr(at, 2)), Number(number.substr(at + 2, 2)));
    if (!date)
        return std::nullopt;
    const int sexDigit = number[longForm ? 16 : 14] - '0';
    return IdCardInfo{*date, sexDigit % 2 == 1 ? "1" : "2"};
}

std::string ConvertIdNo15To18(std::string_view number) {
    if (number.size() != 15 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::string(number);
    std::string first17 = std::string(number.substr(0, 6)) + "19" + std::string(number.substr(6));
    return first17 + IdCardCheckChar(first17);
}

}  // namespace kwo
