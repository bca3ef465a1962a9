#pragma once
// The table every basic dictionary keeps: per code a name, a short name (the third column), aliases
// and a key, read from the dictionary's table file with the columns "code", "name" and the optional
// "short", "alias" (several separated by "|") and "key".

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/dictionaries/CodeDictIntf.h"
#include "framework/dictionaries/CodeDictSources.h"
#include "framework/dictionaries/DictTable.h"

namespace kwo {

// A dictionary the service loads at first use and again on UpdateAllDict. Load throws DictLoadError
// and then leaves the data it had.
class LoadableDict {
  public:
    virtual ~LoadableDict() = default;
    virtual void Load() = 0;
};

struct BaseDictSpec {
    std::string title;                       // the dictionary's name in error texts
    std::string fileName;                    // in the sources' folder
    std::vector<std::string> requiredCodes;  // the fixed codes the getters answer
    std::string defaultCode;                 // FindCode's answer when nothing matches
    bool partialNames = false;               // GetCodeByName falls back to short names, aliases, parts
};

class TBaseCodeDict : public Implements<TBaseCodeDict, IBaseCodeDict>, public LoadableDict {
  public:
    TBaseCodeDict(std::shared_ptr<const CodeDictSources> sources, BaseDictSpec spec);

    void Load() override;

    int GetCount() override { return static_cast<int>(data_.entries.size()); }
    std::string GetCodeAt(int index) override;
    std::string GetNameAt(int index) override;
    std::string GetNameByCode(const std::string& code) override;
    std::string GetCodeByName(const std::string& name) override;
    std::string GetCodeByAnyName(const std::string& text) override;
    std::string FindCode(const std::string& text) override;
    std::string GetShortNameByCode(const std::string& code) override;
    int IndexOfCode(const std::string& code) override;
    int IndexOfName(const std::string& name) override;
    std::string GetCodeList() override { return data_.codeList; }
    std::string GetNameList() override { return data_.nameList; }
    std::string GetShortNames() override { return data_.shortList; }
    std::string CodeByKey(const std::string& key) override;

  protected:
    struct Entry {
        std::string code, name, shortName, key;
        std::vector<std::string> aliases;
    };
    // Reads the dictionary's further columns of a freshly read table, before it replaces the data;
    // throws DictLoadError to refuse the table. Row i of the table is entry i.
    virtual void LoadExtra(const DictTable&) {}

    const std::vector<Entry>& Entries() const { return data_.entries; }
    const Entry* EntryOf(const std::string& code) const;
    const CodeDictSources& Sources() const { return *sources_; }
    const std::shared_ptr<const CodeDictSources>& SourcesPtr() const { return sources_; }
    const BaseDictSpec& Spec() const { return spec_; }
    [[noreturn]] void Refuse(const DictTable& table, size_t row, const std::string& why) const;

  private:
    struct Data {
        std::vector<Entry> entries;
        std::unordered_map<std::string, int> byCode, byName, byShort, byAlias, byKey;
        std::string codeList, nameList, shortList;
    };
    Data Read(const DictTable& table) const;
    std::string PartialMatch(const std::string& text) const;

    std::shared_ptr<const CodeDictSources> sources_;
    BaseDictSpec spec_;
    Data data_;
};

// A lookup in a name map: the index, or -1.
inline int FindIndex(const std::unordered_map<std::string, int>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

}  // namespace kwo
