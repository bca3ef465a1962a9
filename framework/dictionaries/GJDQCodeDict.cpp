#include "framework/dictionaries/GJDQCodeDict.h"

namespace kwo {

TGJDQCodeDict::TGJDQCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(std::move(sources),
              BaseDictSpec{"国家或地区", "GJDQ.txt", {"156", "344", "446", "158"}, {}, true}) {}

std::string TGJDQCodeDict::GetNamesForZZLX(const std::string& zzlx) {
    if (zzlx == "210" || zzlx == "237")
        return JoinLines({GetShortNameByCode("344"), GetShortNameByCode("446")});
    if (zzlx == "208" || zzlx == "233") {
        std::vector<std::string> names;
        for (const Entry& entry : Entries()) {
            if (entry.code != "156" && entry.code != "344" && entry.code != "446" && entry.code != "158")
                names.push_back(entry.shortName.empty() ? entry.name : entry.shortName);
        }
        return JoinLines(names);
    }
    return GetShortNames();
}

}  // namespace kwo
