#include "framework/dictionaries/FollowHelpCodeDict.h"

namespace kwo {

TFollowHelpCodeDict::TFollowHelpCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(std::move(sources), BaseDictSpec{"字段帮助", "FollowHelp.txt", {}, {}, false}) {}

std::string TFollowHelpCodeDict::HintByPropName(const std::string& name, const std::string& module) {
    if (name.empty())
        return {};
    if (!module.empty()) {
        std::string text = GetNameByCode(module + "_" + name);
        if (!text.empty())
            return text;
    }
    return GetNameByCode(name);
}

}  // namespace kwo
