#pragma once
// What the dictionaries read besides their files: the hub hands these in when it registers the service.

#include <filesystem>
#include <functional>
#include <string>

#include "framework/core/Interface.h"
#include "framework/dictionaries/MatchDictIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

struct CodeDictSources {
    // The folder of the dictionary files, asked at each load; empty: "resources/Dicts" beside the module.
    std::function<std::filesystem::path()> folder;
    // The current income month "yyyyMM"; empty function or empty answer: the calendar month.
    std::function<std::string()> currentMonth;
    // The JSON text of a configured rule of the current agent ("pjgzxxGz", "cjrjmsxGz", "jmxxyhGz",
    // "hzsbktxx", ...); empty when the agent has none.
    std::function<std::string(const std::string& rule)> ruleText;
    // The main database connection, for HasPZBNewRecords; may be empty.
    std::function<Ref<IDBMechanism>()> database;
    // The user configuration behind the match dictionary's remembered captions; may be empty.
    std::function<Ref<IMatchMemory>()> matchMemory;

    std::filesystem::path Folder() const;
    std::string CurrentMonth() const;
    std::string RuleText(const std::string& rule) const;
};

}  // namespace kwo
