#pragma once
// The list of classified rows the managers load, import, edit and save. The key and payee indexes are
// built on the first look-up after a change, from the rows' current keys; among rows of one key the
// look-up finds the last. Index arguments outside the list give null, false or -1; nothing throws.

#include <string>
#include <unordered_map>
#include <vector>

#include "classified/service/TaxItemManagerIntf.h"
#include "declaring/rows/KindTable.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/RowColumns.h"
#include "framework/records/RowList.h"

namespace kwo {

class TKWO_FLSD_TaxItems : public TRowList<TKWO_FLSD_TaxItems, IKWO_FLSD_TaxItems, IKWO_FLSD_TaxItem> {
  public:
    // IItems
    Ref<IInterface> GetItem(int index) override { return Ref<IInterface>(GetTaxItem(index).get()); }
    void Clear() override;

    // IKWO_FLSD_TaxItems
    Ref<IKWO_FLSD_TaxItem> GetTaxItem(int index) override { return RowAt(index); }
    std::string GetName() override { return name_; }
    void SetName(const std::string& name) override { name_ = name; }
    int AddTaxItem(IKWO_FLSD_TaxItem* item) override { return AppendRow(item); }
    int IndexOf(IKWO_FLSD_TaxItem* item) override { return FindRow(item); }
    int IndexOfKey(const std::string& key) override;
    int IndexOfNSRID(const std::string& nsrid) override;
    int Remove(IKWO_FLSD_TaxItem* item) override;
    Amount Total(const std::string& prop) override;
    int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1, bool ascending2) override;

  private:
    int AppendRow(IKWO_FLSD_TaxItem* item) override {
        stale_ = true;
        return TRowList::AppendRow(item);
    }
    void RowsChanged() override { stale_ = true; }
    void Rebuild();

    std::unordered_map<std::string, int> byKey_, byPayee_;
    bool stale_ = true;
    std::string name_;
};

// The rows of an open query made a page at a time. The table says which result columns fill which row
// properties (the layout's field names); the other columns are not read. A result row the handler
// cannot make, or one without an income item column, ends the reading there: the rows made so far
// stay, the failure is traced, and the indexes past them answer null.
class TKWO_FLSD_QueryTaxItems
    : public Extends<TKWO_FLSD_QueryTaxItems, TKWO_FLSD_TaxItems, IKWO_FLSD_QueryTaxItems> {
  public:
    TKWO_FLSD_QueryTaxItems(KindTable table, int pageSize);
    ~TKWO_FLSD_QueryTaxItems() override;

    int GetCount() override;
    Ref<IInterface> GetItem(int index) override;
    Ref<IKWO_FLSD_TaxItem> GetTaxItem(int index) override;
    bool SetItem(int index, IInterface* item) override;
    void Clear() override;
    Amount Total(const std::string& prop) override;
    // A change of the list's order or content, and a look-up, first make the rest of the result's rows,
    // so that positions and answers stay those of the whole result.
    bool Delete(int index) override;
    bool Exchange(int index1, int index2) override;
    int AddTaxItem(IKWO_FLSD_TaxItem* item) override;
    int IndexOf(IKWO_FLSD_TaxItem* item) override;
    int IndexOfKey(const std::string& key) override;
    int IndexOfNSRID(const std::string& nsrid) override;
    int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1, bool ascending2) override;

    int GetPageSize() override { return pageSize_; }
    void SetPageSize(int size) override { pageSize_ = size > 0 ? size : 1; }
    Ref<IDBQuery> GetDataSet() override { return query_; }
    void SetDataSet(IDBQuery* query) override;
    NewTaxItemHandler GetOnNewTaxItem() override { return onNew_; }
    void SetOnNewTaxItem(NewTaxItemHandler handler) override { onNew_ = std::move(handler); }
    void OpenDataSet(IDBQuery* query) override;
    void SetTotals(Amount totalSREHS, Amount totalYBTSE) override;

  private:
    bool Attached();
    // Makes the current result row's item and moves on; false (traced) when it cannot.
    bool FetchRow();
    void ReadAll();
    void Detach();

    KindTable table_;
    RowColumns ways_;
    RowColumns::Row values_;
    int pageSize_;
    Ref<IDBQuery> query_;
    NewTaxItemHandler onNew_;
    std::vector<MappedField> mapped_;
    Ref<IDBValue> sdxm_, nsrid_;
    bool ownTotals_ = false, failed_ = false;
    Amount totalSREHS_, totalYBTSE_;
};

}  // namespace kwo
