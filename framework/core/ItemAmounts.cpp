#include "framework/core/ItemAmounts.h"

namespace kwo {

Amount PercentOf(Amount value, int percent) {
    // units x percent / 100 gives units; / 100 more gives cents.
    const int64_t scaled = value.Units() * percent;
    const int64_t divisor = 10'000;
    int64_t cents = scaled / divisor;
    const int64_t rest = scaled % divisor;
    if (rest * 2 >= divisor)
        ++cents;
    else if (rest * 2 <= -divisor)
        --cents;
    return Amount::FromUnits(cents * 100);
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
