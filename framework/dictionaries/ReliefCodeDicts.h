/*
 * Declares three loadable dictionaries that answer interface queries from data held in memory.
 * Load has to run before the queries, because construction fills in no items, rows or codes.
 * Relief items form a two-level structure with their natures, treaty reliefs a flat table read by
 * column number beside a separate treaty dictionary, and summary declaration a plain code list.
 * Each class shares a read-only source object and goes back to it on every Load.
 */
#pragma once
// The relief dictionaries. Relief items with natures: the agent's rule "jmxxyhGz" when configured,
// else the shipped "JMXXYH.json" of the same shape. Tax-treaty reliefs: "JMXX.txt" (income types,
// items, natures) and "JMXX_XD.txt" (treaties). Summary declaration: the agent's rule "hzsbktxx".

#include <nlohmann/json_fwd.hpp>

#include "framework/dictionaries/BaseCodeDict.h"
#include "framework/dictionaries/ReliefDictIntf.h"

namespace kwo {

class TJMXXYHCodeDict : public Implements<TJMXXYHCodeDict, IJMXXYHCodeDict>, public LoadableDict {
  public:
    explicit TJMXXYHCodeDict(std::shared_ptr<const CodeDictSources> sources);
    void Load() override;

    // Codes and names pass through the same filter and differ only in the field taken, so line n
    // of one list belongs to line n of the other.
    std::string GetItemCodes(int mode, const std::string& sdxm) override {
        return ItemList(mode, sdxm, true);
    }
    std::string GetItemNames(int mode, const std::string& sdxm) override {
        return ItemList(mode, sdxm, false);
    }
    std::string GetNatureCodes(int mode, const std::string& sdxm, const std::string& item) override;
    std::string GetNatureNames(int mode, const std::string& sdxm, const std::string& item) override;
    std::string GetNatureName(int mode, const std::string& sdxm, const std::string& item,
                              const std::string& nature) override;
    std::string GetNatureCode(int mode, const std::string& sdxm, const std::string& item,
                              const std::string& natureName) override;
    std::string CheckNatureCode(int mode, const std::string& sdxm, const std::string& item,
                                const std::string& nature) override;
    std::string GetNameByCode(const std::string& item) override;
    std::string GetCodeByName(const std::string& name) override;

    struct Nature {
        std::string code, name;
    };
    struct Item {
        // The class is stored as the source gives it and compared with the first two characters of
        // an income item plus "00", so "0100" serves "0101" and "0103" alike.
        std::string code, name, incomeClass;
        int mode = 1;
        // Parse filters on the validity flag, so lookups need not test it again; an empty vector
        // means the item is not offered.
        std::vector<Nature> natures;  // the valid ones
    };
    // Reads the "jmxxLb" list; throws DictLoadError naming `origin`.
    static std::vector<Item> Parse(const std::string& text, const std::string& origin);

  private:
    std::string ItemList(int mode, const std::string& sdxm, bool codes) const;
    // Returns a pointer into items_, valid until the next Load replaces the vector; null when
    // nothing fits.
    const Item* Find(int mode, const std::string& sdxm, const std::string& item) const;

    std::shared_ptr<const CodeDictSources> sources_;
    std::vector<Item> items_;
};

class TJMXXCodeDict : public Implements<TJMXXCodeDict, IJMXXCodeDict>, public LoadableDict {
  public:
    explicit TJMXXCodeDict(std::shared_ptr<const CodeDictSources> sources);
    void Load() override;

    bool HasReliefData() override { return hasReliefData_; }
    // The order is fixed here and does not follow the file. Load refuses a file that lacks one of
    // these types.
    std::string GetIncomeTypeCodes() override { return "11\r\n10\r\n12"; }
    std::string GetIncomeTypeName(const std::string& type) override;
    // The empty item means no filter by item, so the rows of the whole type are read. The last
    // argument is the cell position set by the column list in Load.
    std::string GetItemCodes(const std::string& type) override { return Column(type, {}, 2); }
    std::string GetItemNames(const std::string& type) override { return Column(type, {}, 3); }
    std::string GetNatureCodes(const std::string& type, const std::string& item) override {
        return Column(type, item, 4);
    }
    std::string GetNatureNames(const std::string& type, const std::string& item) override {
        return Column(type, item, 5);
    }
    std::string GetTreatyNames() override { return treaties_->GetNameList(); }
    std::string GetTreatyName(const std::string& code) override { return treaties_->GetNameByCode(code); }
    std::string GetTreatyCode(const std::string& name) override { return treaties_->GetCodeByName(name); }

  private:
    // Distinct values of a column (type, type name, item, item name, nature, nature name) of the rows
    // of a type (and item when given), in file order.
    std::string Column(const std::string& type, const std::string& item, int column) const;

    // Declared before treaties_ and kept after construction, because every Load builds a new
    // treaty dictionary from it.
    std::shared_ptr<const CodeDictSources> sources_;
    // One row for each line of the file, with seven cells in the column order used by Load.
    std::vector<std::vector<std::string>> rows_;
    Ref<TBaseCodeDict> treaties_;
    bool hasReliefData_ = false;
};

class THZSBKTXXCodeDict : public Implements<THZSBKTXXCodeDict, IHZSBKTXXCodeDict>, public LoadableDict {
  public:
    explicit THZSBKTXXCodeDict(std::shared_ptr<const CodeDictSources> sources);
    void Load() override;
    bool IsOpened(const std::string& sdxm) override;
    std::string GetText() override { return JoinLines(codes_); }

  private:
    std::shared_ptr<const CodeDictSources> sources_;
    // Distinct, non-empty codes in the order the rule gives them.
    std::vector<std::string> codes_;
};

}  // namespace kwo
