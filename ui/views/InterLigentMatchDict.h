#pragma once
// The match dictionary of the spreadsheet import: per template field its standard caption and the
// other captions a file may use for it, and the caption last matched to it, remembered per user.
//
// The dictionary file: every child of the document element is one item (attributes FieldName and
// BaseCaption), every child of an item one alias (attribute ExCaption).

#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "ui/views/SettingsStore.h"

namespace kwo::ui {

class IMatchDictItem : public IInterface {
  public:
    KWO_INTERFACE("{85767022-879A-4EA7-BC7B-BA8826280FDD}");

    virtual std::string GetBaseCaption() = 0;
    virtual void SetBaseCaption(const std::string& caption) = 0;
    // One alias a line.
    virtual std::string GetAliases() = 0;
    virtual void SetAliases(const std::string& aliases) = 0;
    virtual std::string GetFieldName() = 0;
    virtual void SetFieldName(const std::string& name) = 0;
    // Empty when none is remembered.
    virtual std::string GetMemoryCaption() = 0;
    virtual void SetMemoryCaption(const std::string& caption) = 0;
    // 1 remembered caption, 2 base caption, 3 alias, 4 contained in the header text.
    virtual int GetMatchLevel() = 0;
    virtual void SetMatchLevel(int level) = 0;

  protected:
    ~IMatchDictItem() = default;
};

class IInterLigentMatchDict : public IInterface {
  public:
    KWO_INTERFACE("{265123C5-181B-49D0-A70A-3725B9603C8A}");

    // Empties the dictionary and reads the file, then the remembered captions; false (dictionary as it
    // was) when the file is missing or unreadable.
    virtual bool LoadFromFile(const std::string& fileName) = 0;
    virtual void SetMemorySection(const std::string& section) = 0;
    // The item for a header text, in four passes; null when none matches.
    virtual Ref<IMatchDictItem> Find(const std::string& headerText) = 0;
    virtual Ref<IMatchDictItem> FindByFieldName(const std::string& fieldName) = 0;
    // Every remembered caption, base caption and alias, one a line.
    virtual std::string GetAllTexts() = 0;
    // Forgets the caption remembered for what the old text matched, then remembers the caption for the field.
    virtual void Remember(const std::string& oldText, const std::string& fieldName,
                          const std::string& caption) = 0;
    virtual void SaveMemory() = 0;
    virtual void Clear() = 0;
    virtual int GetCount() = 0;
    virtual Ref<IMatchDictItem> GetItem(int index) = 0;
    virtual Ref<IMatchDictItem> AddItem(const std::string& fieldName, const std::string& baseCaption) = 0;

  protected:
    ~IInterLigentMatchDict() = default;
};

class TMatchDictItem : public Implements<TMatchDictItem, IMatchDictItem> {
  public:
    std::string GetBaseCaption() override { return baseCaption_; }
    void SetBaseCaption(const std::string& caption) override { baseCaption_ = caption; }
    std::string GetAliases() override;
    void SetAliases(const std::string& aliases) override;
    std::string GetFieldName() override { return fieldName_; }
    void SetFieldName(const std::string& name) override { fieldName_ = name; }
    std::string GetMemoryCaption() override { return memory_; }
    void SetMemoryCaption(const std::string& caption) override { memory_ = caption; }
    int GetMatchLevel() override { return level_; }
    void SetMatchLevel(int level) override { level_ = level; }

    const std::vector<std::string>& Aliases() const { return aliases_; }
    void AddAlias(const std::string& alias) { aliases_.push_back(alias); }

  private:
    std::string baseCaption_;
    std::vector<std::string> aliases_;
    std::string fieldName_;
    std::string memory_;
    int level_ = 0;
};

class TInterLigentMatchDict : public Implements<TInterLigentMatchDict, IInterLigentMatchDict> {
  public:
    // The remembered captions live in the store (which must outlive the dictionary).
    explicit TInterLigentMatchDict(ISettingsStore& store) : store_(store) {}

    bool LoadFromFile(const std::string& fileName) override;
    void SetMemorySection(const std::string& section) override;
    Ref<IMatchDictItem> Find(const std::string& headerText) override;
    Ref<IMatchDictItem> FindByFieldName(const std::string& fieldName) override;
    std::string GetAllTexts() override;
    void Remember(const std::string& oldText, const std::string& fieldName,
                  const std::string& caption) override;
    void SaveMemory() override;
    void Clear() override { items_.clear(); }
    int GetCount() override { return static_cast<int>(items_.size()); }
    Ref<IMatchDictItem> GetItem(int index) override;
    Ref<IMatchDictItem> AddItem(const std::string& fieldName, const std::string& baseCaption) override;

  private:
    ISettingsStore& store_;
    std::string section_;
    std::vector<Ref<TMatchDictItem>> items_;
};

}  // namespace kwo::ui
