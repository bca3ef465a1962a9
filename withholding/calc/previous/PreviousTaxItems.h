#pragma once
// The list of earlier-period records with its index from payee id + income item to the position. An
// appended record is indexed at once; any other change marks the index stale, and the next lookup
// rebuilds it in list order, so that the later of two records with one key is the one found. A payee's
// records are indexed too (by the payee id, ASCII case-blind), in list order.

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/records/Items.h"
#include "framework/records/TypedItems.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"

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
    void Rebuild();
    Ref<IYKYJPreviousTaxItems> Select(const std::string& nsrid, bool wagesOnly);

    std::unordered_map<std::string, int> index_;
    std::unordered_map<std::string, std::vector<int>> byPayee_;
    bool stale_ = false;
};

// True for an income item of the wage family: one the income-item dictionary does not list as outside
// the wages.
bool IsWageItem(const std::string& sdxm);

}  // namespace kwo
