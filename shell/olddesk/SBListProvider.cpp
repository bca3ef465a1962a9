#include "shell/olddesk/SBListProvider.h"

#include "shell/olddesk/DeskAccess.h"

namespace kwo::olddesk {

std::set<std::string> TSBListProvider::GetPeriods(const std::string& kind) const {
    ISBInfo& info = info_ ? *info_ : GetSBInfo();
    std::set<std::string> periods;
    for (const TOldDeclare& d : info.GetDeclareInfos())
        if (d.kind == kind)
            periods.insert(d.sdyf);
    return periods;
}

bool TSBListProvider::HasPeriod(const std::string& period, const std::string& kind) const {
    return GetPeriods(kind).count(period) > 0;
}

}  // namespace kwo::olddesk
