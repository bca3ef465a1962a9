#pragma once
// The dictionaries of reliefs: relief items with their natures (IJMXXYHCodeDict), the tax-treaty
// reliefs (IJMXXCodeDict) and the income items opened for summary declaration (IHZSBKTXXCodeDict).
//
// Relief modes: 0 for the dictionary's relief type "1", 1 for any other type.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class IJMXXYHCodeDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{FB0CA001-6661-4E19-B381-084DD56E0CC4}");

    // Codes and names (line lists in the same order) of the relief items of a mode whose income class
    // is the item's first two characters followed by "00" (any class for an empty item) and which
    // have a valid nature.
    virtual std::string GetItemCodes(int mode, const std::string& sdxm) = 0;
    virtual std::string GetItemNames(int mode, const std::string& sdxm) = 0;
    // The valid natures of a relief item of a mode and income item.
    virtual std::string GetNatureCodes(int mode, const std::string& sdxm, const std::string& item) = 0;
    virtual std::string GetNatureNames(int mode, const std::string& sdxm, const std::string& item) = 0;
    virtual std::string GetNatureName(int mode, const std::string& sdxm, const std::string& item,
                                      const std::string& nature) = 0;
    virtual std::string GetNatureCode(int mode, const std::string& sdxm, const std::string& item,
                                      const std::string& natureName) = 0;
    // Non-empty when the nature is one of those offered.
    virtual std::string CheckNatureCode(int mode, const std::string& sdxm, const std::string& item,
                                        const std::string& nature) = 0;
    // A relief item's name by code; its code by name (ASCII case ignored; items with a valid nature).
    virtual std::string GetNameByCode(const std::string& item) = 0;
    virtual std::string GetCodeByName(const std::string& name) = 0;

  protected:
    ~IJMXXYHCodeDict() = default;
};

class IJMXXCodeDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{90B4D2AD-0476-4591-AF0D-C9EF321B418F}");

    // True when relief data is held for a period from "200006" on.
    virtual bool HasReliefData() = 0;
    // The treaty income types "11", "10", "12" in this order, one a line; the name of a type.
    virtual std::string GetIncomeTypeCodes() = 0;
    virtual std::string GetIncomeTypeName(const std::string& type) = 0;
    // The relief items of an income type (codes and names, line lists in the same order).
    virtual std::string GetItemCodes(const std::string& type) = 0;
    virtual std::string GetItemNames(const std::string& type) = 0;
    // The natures of a type and relief item.
    virtual std::string GetNatureCodes(const std::string& type, const std::string& item) = 0;
    virtual std::string GetNatureNames(const std::string& type, const std::string& item) = 0;
    // The treaties: all names one a line; name-and-article text by code; code by name.
    virtual std::string GetTreatyNames() = 0;
    virtual std::string GetTreatyName(const std::string& code) = 0;
    virtual std::string GetTreatyCode(const std::string& name) = 0;

  protected:
    ~IJMXXCodeDict() = default;
};

class IHZSBKTXXCodeDict : public virtual IInterface {
  public:
    KWO_INTERFACE("{7B4D4A51-4079-49BC-867B-355B7838FA40}");

    virtual bool IsOpened(const std::string& sdxm) = 0;
    // The opened income-item codes, one a line; empty when the agent declares no summaries.
    virtual std::string GetText() = 0;

  protected:
    ~IHZSBKTXXCodeDict() = default;
};

}  // namespace kwo
