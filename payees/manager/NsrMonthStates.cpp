/*
 * Hands out each state as a new object; a search by month returns the first state covering it,
 * both ends included, or null.
 */
#include "payees/manager/NsrMonthStates.h"

namespace kwo {

Ref<INsrMonthState> TNsrMonthStates::GetState(int index) {
    if (index < 0 || index >= GetCount())
        return {};
    return Ref<INsrMonthState>(new TNsrMonthState(states_[static_cast<size_t>(index)]));
}

Ref<INsrMonthState> TNsrMonthStates::FindBySDYF(const std::string& month) {
    for (const auto& s : states_)
        if (s.Covers(month))
            return Ref<INsrMonthState>(new TNsrMonthState(s));
    return {};
}

}  // namespace kwo
