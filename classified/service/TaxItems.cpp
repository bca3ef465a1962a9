#include "classified/service/TaxItems.h"

#include <algorithm>

#include "framework/core/TextCodec.h"
#include "framework/records/SortItems.h"

namespace kwo {

Ref<IInterface> TKWO_FLSD_TaxItems::GetItem(int index) {
    return Ref<IInterface>(GetTaxItem(index).get());
}

Ref<IKWO_FLSD_TaxItem> TKWO_FLSD_TaxItems::GetTaxItem(int index) {
    return InRange(index) ? rows_[static_cast<size_t>(index)] : Ref<IKWO_FLSD_TaxItem>();
}

bool TKWO_FLSD_TaxItems::SetItem(int index, IInterface* item) {
    Ref<IKWO_FLSD_TaxItem> row = Query<IKWO_FLSD_TaxItem>(item);
    if (!row || !InRange(index))
        return false;
    rows_[static_cast<size_t>(index)] = row;
    stale_ = true;
    return true;
}

void TKWO_FLSD_TaxItems::Clear() {
    rows_.clear();
    stale_ = true;
}

bool TKWO_FLSD_TaxItems::Delete(int index) {
    if (!InRange(index))
        return false;
    Ref<IKWO_FLSD_TaxItem> gone = rows_[static_cast<size_t>(index)];
    rows_.erase(rows_.begin() + index);
    stale_ = true;
    notify_(gone.get(), ItemsChange::Deleted);
    return true;
}

bool TKWO_FLSD_TaxItems::Exchange(int index1, int index2) {
    if (!InRange(index1) || !InRange(index2))
        return false;
    std::swap(rows_[static_cast<size_t>(index1)], rows_[static_cast<size_t>(index2)]);
    stale_ = true;
    return true;
}

int TKWO_FLSD_TaxItems::Add(IInterface* item) {
    Ref<IKWO_FLSD_TaxItem> row = Query<IKWO_FLSD_TaxItem>(item);
    return row ? AddTaxItem(row.get()) : -1;
}

int TKWO_FLSD_TaxItems::AddTaxItem(IKWO_FLSD_TaxItem* item) {
    if (!item)
        return -1;
    rows_.emplace_back(item);
    stale_ = true;
    notify_(item, ItemsChange::Added);
    return static_cast<int>(rows_.size()) - 1;
}

int TKWO_FLSD_TaxItems::IndexOf(IKWO_FLSD_TaxItem* item) {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

int TKWO_FLSD_TaxItems::Remove(IKWO_FLSD_TaxItem* item) {
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void TKWO_FLSD_TaxItems::Rebuild() {
    byKey_.clear();
    byPayee_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        byKey_[AsciiUpper(rows_[i]->GetUniqueID())] = static_cast<int>(i);
        byPayee_[AsciiUpper(rows_[i]->GetNSRID())] = static_cast<int>(i);
    }
    stale_ = false;
}

int TKWO_FLSD_TaxItems::IndexOfKey(const std::string& key) {
    if (stale_)
        Rebuild();
    auto it = byKey_.find(AsciiUpper(key));
    return it == byKey_.end() ? -1 : it->second;
}

int TKWO_FLSD_TaxItems::IndexOfNSRID(const std::string& nsrid) {
    if (stale_)
        Rebuild();
    auto it = byPayee_.find(AsciiUpper(nsrid));
    return it == byPayee_.end() ? -1 : it->second;
}

Amount TKWO_FLSD_TaxItems::Total(const std::string& prop) {
    Amount total;
    for (const Ref<IKWO_FLSD_TaxItem>& row : rows_) {
        const int index = row->IndexOfProp(prop);
        if (index < 0)
            continue;
        const PropValue value = row->GetPropValue(index);
        if (const Amount* amount = std::get_if<Amount>(&value))
            total += *amount;
    }
    return total;
}

int TKWO_FLSD_TaxItems::SortBy(const std::string& prop1, const std::string& prop2, bool ascending1,
                               bool ascending2) {
    if (prop1.empty() || rows_.empty() || rows_.front()->IndexOfProp(prop1) < 0 ||
        (!prop2.empty() && rows_.front()->IndexOfProp(prop2) < 0))
        return -1;
    // A strict weak order: values that cannot be compared (-2) count as equal, so the sort keeps
    // their order and never reads past the list.
    auto order = [](IBusinessObject* a, IBusinessObject* b, const std::string& prop, bool ascending) {
        const int c = CompareItem(a, b, prop);
        return c == -2 ? 0 : (ascending ? c : -c);
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const auto& a, const auto& b) {
        const int first = order(a.get(), b.get(), prop1, ascending1);
        if (first != 0 || prop2.empty())
            return first < 0;
        return order(a.get(), b.get(), prop2, ascending2) < 0;
    });
    stale_ = true;
    return 0;
}

}  // namespace kwo
