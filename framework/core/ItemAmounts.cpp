#include "framework/core/ItemAmounts.h"

#include <algorithm>

namespace kwo {

Amount RateOf(Amount value, Amount rate, int digits) {
    __extension__ typedef __int128 Wide;
    // units x rate units / 10^4 gives units; a step of 10^(4 - digits) more gives the digits asked.
    int64_t step = 1;
    for (int i = std::clamp(digits, 0, 4); i < 4; ++i)
        step *= 10;
    const Wide product = static_cast<Wide>(value.Units()) * rate.Units();
    const Wide divisor = static_cast<Wide>(Amount::kScale) * step;
    Wide quotient = product / divisor;
    const Wide rest = product % divisor;
    if (rest * 2 >= divisor)
        ++quotient;
    else if (rest * 2 <= -divisor)
        --quotient;
    return Amount::FromUnits(static_cast<int64_t>(quotient * step));
}

Amount PercentOf(Amount value, int percent) {
    return RateOf(value, Amount::FromUnits(int64_t{percent} * Amount::kScale / 100));
}

std::string ShortestText(Amount value) {
    std::string text = value.Format(4);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string RangeMessage(const std::string& label) {
    return "项目[" + label + "]数据超过了最大范围，请检查！";
}

std::string NegativeMessage(const std::string& label) {
    return "项目[" + label + "]不能小于零！";
}

std::string NotFillableMessage(const std::string& label) {
    return "数据项[" + label + "]不可填写。";
}

}  // namespace kwo
