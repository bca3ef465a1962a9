#pragma once
// The ordered list of non-resident income rows that the managers load, import, compute, check and
// save. Beside the generic item-list operations it finds rows by row key and by payee id through two
// indexes (keys compared without regard to the case of letters unless the list is made case
// sensitive). The indexes are built lazily: appending adds to them, every other change of the list
// marks them stale and the next look-up rebuilds them from the keys stored at insertion and the rows'
// current payee ids. Among rows of one key or payee id a look-up finds the one with the highest index.
// Index arguments outside the list give null, false or -1; nothing throws.

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/records/Items.h"
#include "framework/records/RowList.h"
#include "nonresident/items/TaxItemIntf.h"

namespace kwo {

class IKWO_FJM_TaxItems : public virtual IItems {
  public:
    KWO_INTERFACE("{03A853D0-2860-4653-9841-2CBBC4784275}");
    using Base = IItems;

    virtual Ref<IKWO_FJM_TaxItem> GetTaxItem(int index) = 0;
    virtual std::string GetName() = 0;  // the owner's; the list does nothing with it
    virtual bool GetUseIndex() = 0;
    // Replaces the row of an entry; its stored key stays. False for a bad index or a null row.
    virtual bool SetTaxItem(int index, IKWO_FJM_TaxItem* item) = 0;
    virtual void SetName(const std::string& name) = 0;
    // Off: no index is kept, IndexOfKey answers -1 and InsertTaxItem does not look for the key.
    virtual void SetUseIndex(bool use) = 0;
    virtual void SortList() = 0;  // does nothing
    // The first entry holding this very row; -1 when none.
    virtual int IndexOf(IKWO_FJM_TaxItem* item) = 0;
    virtual int IndexOfKey(const std::string& key) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    // The (n+1)-th row of the income item (and payee), letters of any case; -1 when there are fewer.
    virtual int IndexOfSDXM(const std::string& sdxm, int n) = 0;
    virtual int IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int n) = 0;
    // Appends without looking for its key; the new index.
    virtual int AddTaxItem(IKWO_FJM_TaxItem* item) = 0;
    // Inserts at the index unless the list uses its index and holds a row of the same key; false when
    // nothing was inserted.
    virtual bool InsertTaxItem(int index, IKWO_FJM_TaxItem* item) = 0;
    // Removes the entry holding this very row; its former index or -1.
    virtual int Remove(IKWO_FJM_TaxItem* item) = 0;
    // Orders the rows by a published property in its data type's order (amounts by value, texts
    // without regard to case, job numbers by the job-number rule); rows equal on it by the second
    // property (may be empty) in its own direction. 0, or -1 when the first name is empty, the list is
    // empty or its first row lacks a named property.
    virtual int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1,
                       bool ascending2) = 0;
};

// A row and its key when it entered the list (empty with the index off).
struct FJMTaxItemEntry : Ref<IKWO_FJM_TaxItem> {
    using Ref::operator=;
    FJMTaxItemEntry(Ref<IKWO_FJM_TaxItem> row, std::string rowKey = {})
        : Ref(std::move(row)), key(std::move(rowKey)) {}
    std::string key;
};

class TKWO_FJM_TaxItems
    : public TRowList<TKWO_FJM_TaxItems, IKWO_FJM_TaxItems, IKWO_FJM_TaxItem, FJMTaxItemEntry> {
  public:
    TKWO_FJM_TaxItems() = default;
    ~TKWO_FJM_TaxItems() override = default;

    // IItems
    void Clear() override;

    // IKWO_FJM_TaxItems
    Ref<IKWO_FJM_TaxItem> GetTaxItem(int index) override { return RowAt(index); }
    std::string GetName() override { return name_; }
    bool GetUseIndex() override { return useIndex_; }
    bool SetTaxItem(int index, IKWO_FJM_TaxItem* item) override { return ReplaceRow(index, item); }
    void SetName(const std::string& name) override { name_ = name; }
    void SetUseIndex(bool use) override;
    void SortList() override {}
    int IndexOf(IKWO_FJM_TaxItem* item) override { return FindRow(item); }
    int IndexOfKey(const std::string& key) override;
    int IndexOfNSRID(const std::string& nsrid) override;
    int IndexOfSDXM(const std::string& sdxm, int n) override;
    int IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int n) override;
    int AddTaxItem(IKWO_FJM_TaxItem* item) override { return AppendRow(item); }
    bool InsertTaxItem(int index, IKWO_FJM_TaxItem* item) override;
    int Remove(IKWO_FJM_TaxItem* item) override { return RemoveRow(item); }
    int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1, bool ascending2) override;

    // Keys in letters of their own case (off after construction).
    void SetCaseSensitive(bool on);

  private:
    // Appends without looking for its key.
    int AppendRow(IKWO_FJM_TaxItem* item) override;
    // The entry's stored key and the indexes stay as they are.
    bool ReplaceRow(int index, IKWO_FJM_TaxItem* item) override {
        if (!InRange(index) || !item)
            return false;
        rows_[static_cast<size_t>(index)] = Ref<IKWO_FJM_TaxItem>(item);
        return true;
    }
    void RowsChanged() override { dirty_ = true; }
    std::string Folded(const std::string& text) const;
    void IndexEntry(int index);
    void Rebuild();

    std::unordered_map<std::string, int> byKey_;
    std::unordered_map<std::string, int> byPayee_;
    bool useIndex_ = true;
    bool caseSensitive_ = false;
    bool dirty_ = false;
    std::string name_;
};

}  // namespace kwo
