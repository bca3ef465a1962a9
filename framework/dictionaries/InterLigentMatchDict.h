#pragma once
// The match dictionary of the spreadsheet import, read from an XML file (DKDJInfoDict.xml): each child
// of the document element is one item (attributes FieldName, BaseCaption), each child of an item adds
// an alias (attribute ExCaption). Remembered captions live in a section of the user configuration.

#include <vector>

#include "framework/dictionaries/MatchDictIntf.h"

namespace kwo {

class TMatchDictItem : public Implements<TMatchDictItem, IMatchDictItem> {
  public:
    std::string GetBaseCaption() override { return base_; }
    void SetBaseCaption(const std::string& caption) override { base_ = caption; }
    std::string GetExCaptions() override;
    void SetExCaptions(const std::string& aliases) override;
    std::string GetFieldName() override { return field_; }
    void SetFieldName(const std::string& name) override { field_ = name; }
    std::string GetMemoryCaption() override { return memory_; }
    void SetMemoryCaption(const std::string& caption) override { memory_ = caption; }
    int GetMatchLevel() override { return level_; }
    void SetMatchLevel(int level) override { level_ = level; }

    const std::vector<std::string>& Aliases() const { return aliases_; }

  private:
    std::string base_, field_, memory_;
    std::vector<std::string> aliases_;
    int level_ = 0;
};

class TInterLigentMatchDict : public Implements<TInterLigentMatchDict, IInterLigentMatchDict> {
  public:
    void SetMemory(IMatchMemory* memory) override { memory_ = memory; }
    bool LoadFromFile(const std::string& fileName) override;
    void SetMemorySection(const std::string& section) override;
    Ref<IMatchDictItem> Find(const std::string& header) override;
    Ref<IMatchDictItem> FindByFieldName(const std::string& fieldName) override;
    std::string GetAllTexts() override;
    void Remember(const std::string& oldText, const std::string& fieldName,
                  const std::string& caption) override;
    void SaveMemory() override;
    void Clear() override { items_.clear(); }
    int GetCount() override { return static_cast<int>(items_.size()); }

  private:
    void LoadMemory();

    std::vector<Ref<TMatchDictItem>> items_;
    Ref<IMatchMemory> memory_;
    std::string section_;
};

}  // namespace kwo
