#include "declaring/FillState.h"

#include <algorithm>

namespace kwo {

std::string FillStateText(int state) {
    switch (state) {
        case fsNotFilled:
            return "未填写";
        case fsFilled:
            return "已填写";
        case fsIncomplete:
            return kIncompleteFillText;
        default:
            return {};
    }
}

int ListFillState(std::span<const int> states) {
    if (states.empty())
        return fsNothingToFill;
    const int first = states.front();
    const bool same = std::all_of(states.begin(), states.end(), [first](int s) { return s == first; });
    return same && (first == fsNotFilled || first == fsFilled) ? first : fsIncomplete;
}

}  // namespace kwo
