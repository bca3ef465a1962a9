#pragma once
// The list of earlier-period records with its index from payee id + income item to the position. The
// index is built at the first lookup, in list order, so that the later of two records with one key is
// the one found; an appended record is indexed at once from then on, and any other change drops the
// index until the next lookup. A payee's records are indexed too (by the payee id, ASCII case-blind),
// in list order, by an index of its own built the same way at the first lookup of a payee.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/records/Items.h"
#include "framework/records/TypedItems.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/items/KeyIndex.h"

namespace kwo {

class TYKYJPreviousTaxItems : public Extends<TYKYJPreviousTaxItems, TItems, IYKYJPreviousTaxItems> {
  public:
    // IItems
    bool SetItem(int index, IInterface* item) override;
    void Clear() override;
    bool Delete(int index) override;
    bool Exchange(int index1, int index2) override;
    int Add(IInterface* item) override;

    KWO_ITEMS_OVERRIDE(PreviousTaxItem, IYKYJPreviousTaxItem)
    KWO_ITEMS_ADD_OVERRIDE(PreviousTaxItem, IYKYJPreviousTaxItem)
    Ref<IYKYJPreviousTaxItems> GetNsrItems(const std::string& nsrid) override;
    Ref<IYKYJPreviousTaxItems> GetNsrWageItems(const std::string& nsrid) override;
    Ref<IYKYJPreviousTaxItem> FindItem(const std::string& nsrid, const std::string& sdxm) override;
    int IndexOfItem(const std::string& nsrid, const std::string& sdxm) override;

  private:
    void Unindex();
    void IndexKeys();
    void IndexPayees();
    Ref<IYKYJPreviousTaxItems> Select(const std::string& nsrid, bool wagesOnly);

    // Indexes the record at `index` as its payee's last.
    void IndexPayee(int index, const std::string& nsrid);

    std::unordered_map<std::string, int> index_;
    // Each payee's records: the last of them by the payee id (its ASCII letters in upper case, so that
    // any case finds it), and for every record the one of the same payee before it (-1: none). A month
    // run holds the earlier-period records of every payee; a map of a list per payee cost it some 130
    // bytes a payee, this some 50.
    TKeyIndex lastOfPayee_;
    std::vector<int> payeeBefore_;
    bool keysIndexed_ = false;
    bool payeesIndexed_ = false;
};

// True for an income item of the wage family: one the income-item dictionary does not list as outside
// the wages.
bool IsWageItem(const std::string& sdxm);

}  // namespace kwo
