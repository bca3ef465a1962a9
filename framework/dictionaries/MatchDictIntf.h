#pragma once
// The match dictionary of the spreadsheet import: which field a column header means, from base
// captions, aliases and the captions the user chose before (remembered per agent).

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IMatchDictItem : public virtual IInterface {
  public:
    KWO_INTERFACE("{92F97F6B-0669-4F0A-B093-A4C70ADF1043}");

    virtual std::string GetBaseCaption() = 0;
    virtual void SetBaseCaption(const std::string& caption) = 0;
    // One alias a line.
    virtual std::string GetExCaptions() = 0;
    virtual void SetExCaptions(const std::string& aliases) = 0;
    virtual std::string GetFieldName() = 0;
    virtual void SetFieldName(const std::string& name) = 0;
    virtual std::string GetMemoryCaption() = 0;
    virtual void SetMemoryCaption(const std::string& caption) = 0;
    // 1 to 4: the pass of the last Find that hit this item.
    virtual int GetMatchLevel() = 0;
    virtual void SetMatchLevel(int level) = 0;

  protected:
    ~IMatchDictItem() = default;
};

// The memory store: the user configuration's sections of key = value.
class IMatchMemory : public virtual IInterface {
  public:
    KWO_INTERFACE("{F4C59B24-16FD-4DB4-A01A-6845F370FD19}");
    virtual bool SectionExists(const std::string& section) = 0;
    virtual std::string ReadValue(const std::string& section, const std::string& key) = 0;
    virtual void WriteValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void EraseSection(const std::string& section) = 0;

  protected:
    ~IMatchMemory() = default;
};

class IInterLigentMatchDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{2CC00DFA-7AA3-4258-8862-6465654188C8}");

    // The store of the remembered captions (none: nothing is remembered).
    virtual void SetMemory(IMatchMemory* memory) = 0;
    virtual bool LoadFromFile(const std::string& fileName) = 0;
    virtual void SetMemorySection(const std::string& section) = 0;
    virtual Ref<IMatchDictItem> Find(const std::string& header) = 0;
    virtual Ref<IMatchDictItem> FindByFieldName(const std::string& fieldName) = 0;
    virtual std::string GetAllTexts() = 0;
    virtual void Remember(const std::string& oldText, const std::string& fieldName,
                          const std::string& caption) = 0;
    virtual void SaveMemory() = 0;
    virtual void Clear() = 0;
    virtual int GetCount() = 0;

  protected:
    ~IInterLigentMatchDict() = default;
};

}  // namespace kwo
