#pragma once
// The list of classified rows the managers load, import, edit and save. The key and payee indexes are
// built on the first look-up after a change, from the rows' current keys; among rows of one key the
// look-up finds the last. Index arguments outside the list give null, false or -1; nothing throws.

#include <string>
#include <unordered_map>
#include <vector>

#include "classified/service/TaxItemManagerIntf.h"

namespace kwo {

class TKWO_FLSD_TaxItems : public Implements<TKWO_FLSD_TaxItems, IKWO_FLSD_TaxItems> {
  public:
    // IItems
    Ref<IInterface> GetItem(int index) override;
    int GetCount() override { return static_cast<int>(rows_.size()); }
    ItemsNotify GetSortFunc() override { return notify_; }
    void SetSortFunc(ItemsNotify handler) override { notify_ = std::move(handler); }
    // A value that is no classified row changes nothing (false, -1).
    bool SetItem(int index, IInterface* item) override;
    void Sort() override {}
    void Clear() override;
    bool Delete(int index) override;
    bool Exchange(int index1, int index2) override;
    int Add(IInterface* item) override;

    // IKWO_FLSD_TaxItems
    Ref<IKWO_FLSD_TaxItem> GetTaxItem(int index) override;
    std::string GetName() override { return name_; }
    void SetName(const std::string& name) override { name_ = name; }
    int AddTaxItem(IKWO_FLSD_TaxItem* item) override;
    int IndexOf(IKWO_FLSD_TaxItem* item) override;
    int IndexOfKey(const std::string& key) override;
    int IndexOfNSRID(const std::string& nsrid) override;
    int Remove(IKWO_FLSD_TaxItem* item) override;
    Amount Total(const std::string& prop) override;
    int SortBy(const std::string& prop1, const std::string& prop2, bool ascending1, bool ascending2) override;

  private:
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < rows_.size(); }
    void Rebuild();

    std::vector<Ref<IKWO_FLSD_TaxItem>> rows_;
    std::unordered_map<std::string, int> byKey_, byPayee_;
    bool stale_ = true;
    std::string name_;
    ItemsNotify notify_;
};

}  // namespace kwo
