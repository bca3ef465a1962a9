#include "nonresident/items/TaxItems.h"

#include <algorithm>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/SortItems.h"

namespace kwo {

void TKWO_FJM_TaxItems::SetUseIndex(bool use) {
    if (use != useIndex_)
        dirty_ = true;
    useIndex_ = use;
}

void TKWO_FJM_TaxItems::SetCaseSensitive(bool on) {
    caseSensitive_ = on;
    dirty_ = true;
}

void TKWO_FJM_TaxItems::Clear() {
    rows_.clear();
    byKey_.clear();
    dirty_ = true;
}

std::string TKWO_FJM_TaxItems::Folded(const std::string& text) const {
    return caseSensitive_ ? text : AsciiUpper(text);
}

void TKWO_FJM_TaxItems::IndexEntry(int index) {
    const FJMTaxItemEntry& e = rows_[static_cast<size_t>(index)];
    byKey_[Folded(e.key)] = index;
    byPayee_[Folded(e->GetNSRID())] = index;
}

int TKWO_FJM_TaxItems::AppendRow(IKWO_FJM_TaxItem* item) {
    if (!item)
        return -1;
    rows_.emplace_back(Ref<IKWO_FJM_TaxItem>(item), item->GetItemKey());
    const int index = static_cast<int>(rows_.size()) - 1;
    if (useIndex_ && !dirty_)
        IndexEntry(index);
    notify_(item, ItemsChange::Added);
    return index;
}

bool TKWO_FJM_TaxItems::InsertTaxItem(int index, IKWO_FJM_TaxItem* item) {
    if (!item || index < 0 || static_cast<size_t>(index) > rows_.size())
        return false;
    std::string key;
    if (useIndex_) {
        key = item->GetItemKey();
        if (IndexOfKey(key) >= 0)
            return false;
    }
    rows_.insert(rows_.begin() + index, FJMTaxItemEntry(Ref<IKWO_FJM_TaxItem>(item), key));
    dirty_ = true;
    notify_(item, ItemsChange::Added);
    return true;
}

void TKWO_FJM_TaxItems::Rebuild() {
    if (!dirty_ || !useIndex_)
        return;
    byKey_.clear();
    byPayee_.clear();
    for (int i = 0; i < GetCount(); ++i)
        IndexEntry(i);
    dirty_ = false;
}

int TKWO_FJM_TaxItems::IndexOfKey(const std::string& key) {
    if (!useIndex_)
        return -1;
    Rebuild();
    auto it = byKey_.find(Folded(key));
    return it == byKey_.end() ? -1 : it->second;
}

int TKWO_FJM_TaxItems::IndexOfNSRID(const std::string& nsrid) {
    Rebuild();
    auto it = byPayee_.find(Folded(nsrid));
    return it == byPayee_.end() ? -1 : it->second;
}

int TKWO_FJM_TaxItems::IndexOfSDXM(const std::string& sdxm, int n) {
    return IndexOfNSRIDAndSDXM("", sdxm, n);
}

int TKWO_FJM_TaxItems::IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int n) {
    // An empty payee id stands for any payee (IndexOfSDXM).
    return NthRowWhere(n, [&](IKWO_FJM_TaxItem* row) {
        return EqualsNoCase(row->GetSDXM(), sdxm) && (nsrid.empty() || EqualsNoCase(row->GetNSRID(), nsrid));
    });
}

int TKWO_FJM_TaxItems::SortBy(const std::string& prop1In, const std::string& prop2In, bool ascending1,
                              bool ascending2) {
    TraceScope trace("TKWO_FJM_TaxItems.SortBy");
    dirty_ = true;
    const std::string prop1(Trim(prop1In));
    const std::string prop2(Trim(prop2In));
    if (prop1.empty() || rows_.empty())
        return -1;
    IKWO_FJM_TaxItem* head = rows_.front().get();
    if (!head->PropExists(prop1) || (!prop2.empty() && !head->PropExists(prop2)))
        return -1;
    // A value that cannot be ordered (-2) counts as not before the other, so the order stays strict.
    auto before = [](IKWO_FJM_TaxItem* a, IKWO_FJM_TaxItem* b, const std::string& prop, bool ascending) {
        const int r = CompareItem(a, b, prop);
        return r != -2 && (ascending ? r < 0 : r > 0);
    };
    try {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const FJMTaxItemEntry& x, const FJMTaxItemEntry& y) {
            if (before(x.get(), y.get(), prop1, ascending1))
                return true;
            if (prop2.empty() || before(y.get(), x.get(), prop1, ascending1))
                return false;
            return CompareItem(x.get(), y.get(), prop1) == 0 && before(x.get(), y.get(), prop2, ascending2);
        });
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
    return 0;
}

}  // namespace kwo
