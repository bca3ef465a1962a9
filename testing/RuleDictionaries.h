#pragma once
// The dictionary service of a test that reads the bureau's rules of the agent: the shipped
// dictionaries, the income month, and the rule texts the test gives, registered in the service library
// the test started. A target including it defines KWO_STAGE_DIR.

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "framework/dictionaries/CodeDictService.h"
#include "outside/ravelin/Ravelin.h"

namespace kwo_test {

// The rule "cjrjmsxGz" the relief tests give: the reduction of the disabled limited to 500 a month
// from 2000 on.
inline const char* const kDisabledReliefLimit = R"({"cjrjmsxLb":[{"sxje":500,"yxqq":"20000101"}]})";

// `rules` maps a rule's name ("cjrjmsxGz", "jmxxyhGz", ...) to its JSON text; a rule not named has none.
inline void RegisterRuleDictionaries(const std::string& month, std::map<std::string, std::string> rules) {
    kwo::CodeDictSources sources;
    sources.folder = [] { return std::filesystem::path(KWO_STAGE_DIR "/resources/Dicts"); };
    sources.currentMonth = [month] { return month; };
    sources.ruleText = [rules = std::move(rules)](const std::string& rule) {
        const auto found = rules.find(rule);
        return found == rules.end() ? std::string() : found->second;
    };
    kwo::Ref<kwo::TCodeDictService> dicts(new kwo::TCodeDictService(std::move(sources)));
    ServiceFactory()->RegisterService(kwo::ICodeDictService::IID,
                                      static_cast<kwo::ICodeDictService*>(dicts.get()));
}

}  // namespace kwo_test
