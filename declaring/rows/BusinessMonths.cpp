#include "declaring/rows/BusinessMonths.h"

#include <charconv>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

constexpr const char* kMonths = "个月";
constexpr const char* kOverTwelve = "12个月以上";

std::string Month(bool withholding) {
    try {
        if (Ref<ISystemBusinessInfo> periods = GetSystemBusinessInfo())
            return withholding ? periods->GetKJYF() : periods->GetSDYF();
    } catch (const std::exception& e) {
        TraceError(std::string("[TFJMPublic.") + (withholding ? "GetKJYF]" : "GetSDYF]") + e.what());
    }
    return {};
}

bool IsBlank(unsigned char c) {
    return c <= ' ';
}

}  // namespace

void TFJMPublic::GetKJYF(std::string& month) {
    month = Month(true);
}

void TFJMPublic::GetSDYF(std::string& month) {
    month = Month(false);
}

TFJMPublic& FJMPublic() {
    static TFJMPublic instance;
    return instance;
}

int MonthCountFromText(const std::string& textIn) {
    std::string text = textIn == kOverTwelve ? "13" : textIn;
    for (size_t at; (at = text.find(kMonths)) != std::string::npos;)
        text.erase(at, std::char_traits<char>::length(kMonths));
    size_t from = 0, to = text.size();
    while (from < to && IsBlank(static_cast<unsigned char>(text[from])))
        ++from;
    while (to > from && IsBlank(static_cast<unsigned char>(text[to - 1])))
        --to;
    int count = 0;
    const char* first = text.data() + from;
    const char* last = text.data() + to;
    if (*first == '+')
        ++first;
    auto [end, ec] = std::from_chars(first, last, count);
    if (ec != std::errc() || end != last || first == last)
        return 0;
    return count < 1 ? 0 : (count > 13 ? 13 : count);
}

std::string MonthCountToText(int count) {
    if (count <= 0)
        return {};
    if (count >= 13)
        return kOverTwelve;
    return std::to_string(count) + kMonths;
}

}  // namespace kwo
