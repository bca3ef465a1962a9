#include "framework/dictionaries/CodeDictSources.h"

#include "framework/core/DateTime.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo {

std::filesystem::path CodeDictSources::Folder() const {
    if (folder) {
        std::filesystem::path path = folder();
        if (!path.empty())
            return path;
    }
    return std::filesystem::path(ModuleFolder()) / "resources" / "Dicts";
}

std::string CodeDictSources::CurrentMonth() const {
    std::string month = currentMonth ? currentMonth() : std::string();
    return month.empty() ? DateTime::Today().MonthText() : month;
}

std::string CodeDictSources::RuleText(const std::string& rule) const {
    return ruleText ? ruleText(rule) : std::string();
}

}  // namespace kwo
