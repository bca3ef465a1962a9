#pragma once
// The ordered list of withholding rows that the managers fill, page, save and export. It finds rows by
// row key and by payee id through two hash indexes (keys compared without regard to case). The
// indexes follow the rows: a change of a row's key field, an exchange, a sort or a removal marks them
// stale, and the next lookup rebuilds them from the rows' current keys.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/records/Items.h"
#include "framework/records/RowList.h"
#include "withholding/items/KeyIndex.h"
#include "withholding/items/TaxItemIntf.h"

namespace kwo {

class IKWO_YKYJ_TaxItems : public virtual IItems {
  public:
    KWO_INTERFACE("{C56E32FE-E601-4984-B9B7-F02C94A72FFD}");
    using Base = IItems;

    // Null for an index outside the list.
    virtual Ref<IKWO_YKYJ_TaxItem> GetTaxItem(int index) = 0;
    virtual std::string GetTableName() = 0;
    // Replaces the row of an entry; false for a bad index or a null row.
    virtual bool SetTaxItem(int index, IKWO_YKYJ_TaxItem* item) = 0;
    virtual void SetTableName(const std::string& name) = 0;
    // The first index holding this very row; -1 when none.
    virtual int IndexOfItem(IKWO_YKYJ_TaxItem* item) = 0;
    // The last-added row of the key (after a rebuild: the one with the highest index); -1 when none.
    virtual int IndexOfKey(const std::string& key) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    // The n-th row (from 0) of an income item; -1 when there are not as many.
    virtual int IndexOfSDXM(const std::string& sdxm, int n) = 0;
    virtual int IndexOfNsrSDXM(const std::string& nsrid, const std::string& sdxm, int n) = 0;
    // Appends; the row's index.
    virtual int AddTaxItem(IKWO_YKYJ_TaxItem* item) = 0;
    // Inserts at the index unless a row of the same key is held; false when nothing was inserted.
    virtual bool InsertTaxItem(int index, IKWO_YKYJ_TaxItem* item) = 0;
    // Removes the row; its former index or -1.
    virtual int RemoveTaxItem(IKWO_YKYJ_TaxItem* item) = 0;
    // Orders by the first property (0), or -1 when it cannot; the second property is checked but does
    // not take part in the order.
    virtual int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1,
                       bool ascending2) = 0;
};

class TKWO_YKYJ_TaxItems : public TRowList<TKWO_YKYJ_TaxItems, IKWO_YKYJ_TaxItems, IKWO_YKYJ_TaxItem>,
                           private TaxItemKeyWatcher {
  public:
    TKWO_YKYJ_TaxItems() = default;
    ~TKWO_YKYJ_TaxItems() override;

    // IItems
    void Clear() override;

    // IKWO_YKYJ_TaxItems
    Ref<IKWO_YKYJ_TaxItem> GetTaxItem(int index) override { return RowAt(index); }
    std::string GetTableName() override { return tableName_; }
    bool SetTaxItem(int index, IKWO_YKYJ_TaxItem* item) override { return ReplaceRow(index, item); }
    void SetTableName(const std::string& name) override { tableName_ = name; }
    int IndexOfItem(IKWO_YKYJ_TaxItem* item) override { return FindRow(item); }
    int IndexOfKey(const std::string& key) override;
    int IndexOfNSRID(const std::string& nsrid) override;
    int IndexOfSDXM(const std::string& sdxm, int n) override;
    int IndexOfNsrSDXM(const std::string& nsrid, const std::string& sdxm, int n) override;
    int AddTaxItem(IKWO_YKYJ_TaxItem* item) override { return AppendRow(item); }
    bool InsertTaxItem(int index, IKWO_YKYJ_TaxItem* item) override;
    int RemoveTaxItem(IKWO_YKYJ_TaxItem* item) override { return RemoveRow(item); }
    int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1, bool ascending2) override;

  private:
    // The rows the list holds are watched for key changes.
    int AppendRow(IKWO_YKYJ_TaxItem* item) override;
    bool ReplaceRow(int index, IKWO_YKYJ_TaxItem* item) override;
    void RowsChanged() override { stale_ = true; }
    void LettingRow(IKWO_YKYJ_TaxItem* item) override { Let(item); }
    void KeyChanged(IKWO_YKYJ_TaxItem* row) noexcept override;
    void Hold(IKWO_YKYJ_TaxItem* item);
    void Let(IKWO_YKYJ_TaxItem* item);
    void Rebuild();
    void Index(IKWO_YKYJ_TaxItem* item, int index);

    // Upper-cases the key into a buffer, making no string.
    static int Find(const TKeyIndex& index, std::string_view key);

    TKeyIndex byKey_;    // upper-cased row key -> index
    TKeyIndex byPayee_;  // upper-cased payee id -> index
    // While the indexes are not stale: each entry's indexed key and payee, and where each row stands
    // (-1 for a row held twice), so that a key change moves one entry instead of rebuilding all.
    std::vector<std::string> keys_;
    std::vector<std::string> payees_;
    std::unordered_map<const void*, int> where_;
    bool sharedKeys_ = false;    // two entries had one key since the last rebuild
    bool sharedPayees_ = false;  // two entries had one payee
    // A new list has no indexes until its first lookup: a list that is only filled and walked (a
    // month's rows loaded, saved or written to a file) never pays for them.
    bool stale_ = true;
    std::string tableName_;
};

}  // namespace kwo
