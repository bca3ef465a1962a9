#include "nonresident/items/TaxItems.h"

#include <algorithm>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/SortItems.h"

namespace kwo {

Ref<IInterface> TKWO_FJM_TaxItems::GetItem(int index) {
    return Ref<IInterface>(GetTaxItem(index).get());
}

Ref<IKWO_FJM_TaxItem> TKWO_FJM_TaxItems::GetTaxItem(int index) {
    return InRange(index) ? rows_[static_cast<size_t>(index)].item : Ref<IKWO_FJM_TaxItem>();
}

bool TKWO_FJM_TaxItems::SetItem(int index, IInterface* item) {
    Ref<IKWO_FJM_TaxItem> row = Query<IKWO_FJM_TaxItem>(item);
    return row && SetTaxItem(index, row.get());
}

bool TKWO_FJM_TaxItems::SetTaxItem(int index, IKWO_FJM_TaxItem* item) {
    if (!InRange(index) || !item)
        return false;
    rows_[static_cast<size_t>(index)].item = Ref<IKWO_FJM_TaxItem>(item);
    return true;
}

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

bool TKWO_FJM_TaxItems::Delete(int index) {
    if (!InRange(index))
        return false;
    Ref<IKWO_FJM_TaxItem> gone = rows_[static_cast<size_t>(index)].item;
    rows_.erase(rows_.begin() + index);
    dirty_ = true;
    notify_(gone.get(), ItemsChange::Deleted);
    return true;
}

bool TKWO_FJM_TaxItems::Exchange(int index1, int index2) {
    if (!InRange(index1) || !InRange(index2))
        return false;
    std::swap(rows_[static_cast<size_t>(index1)], rows_[static_cast<size_t>(index2)]);
    dirty_ = true;
    return true;
}

int TKWO_FJM_TaxItems::Add(IInterface* item) {
    Ref<IKWO_FJM_TaxItem> row = Query<IKWO_FJM_TaxItem>(item);
    return row ? AddTaxItem(row.get()) : -1;
}

std::string TKWO_FJM_TaxItems::Folded(const std::string& text) const {
    return caseSensitive_ ? text : AsciiUpper(text);
}

void TKWO_FJM_TaxItems::IndexEntry(int index) {
    const Entry& e = rows_[static_cast<size_t>(index)];
    byKey_[Folded(e.key)] = index;
    byPayee_[Folded(e.item->GetNSRID())] = index;
}

int TKWO_FJM_TaxItems::AddTaxItem(IKWO_FJM_TaxItem* item) {
    if (!item)
        return -1;
    rows_.push_back({item->GetItemKey(), Ref<IKWO_FJM_TaxItem>(item)});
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
    rows_.insert(rows_.begin() + index, Entry{key, Ref<IKWO_FJM_TaxItem>(item)});
    dirty_ = true;
    notify_(item, ItemsChange::Added);
    return true;
}

int TKWO_FJM_TaxItems::Remove(IKWO_FJM_TaxItem* item) {
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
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

int TKWO_FJM_TaxItems::IndexOf(IKWO_FJM_TaxItem* item) {
    if (!item)
        return -1;
    const void* self = item->GetObject();
    for (int i = 0; i < GetCount(); ++i) {
        const Ref<IKWO_FJM_TaxItem>& row = rows_[static_cast<size_t>(i)].item;
        if (row && row->GetObject() == self)
            return i;
    }
    return -1;
}

int TKWO_FJM_TaxItems::IndexOfSDXM(const std::string& sdxm, int n) {
    return IndexOfNSRIDAndSDXM("", sdxm, n);
}

int TKWO_FJM_TaxItems::IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int n) {
    // An empty payee id stands for any payee (IndexOfSDXM).
    for (int i = 0; i < GetCount(); ++i) {
        IKWO_FJM_TaxItem* row = rows_[static_cast<size_t>(i)].item.get();
        if (!EqualsNoCase(row->GetSDXM(), sdxm) || (!nsrid.empty() && !EqualsNoCase(row->GetNSRID(), nsrid)))
            continue;
        if (n-- == 0)
            return i;
    }
    return -1;
}

int TKWO_FJM_TaxItems::SortBy(const std::string& prop1In, const std::string& prop2In, bool ascending1,
                              bool ascending2) {
    TraceScope trace("TKWO_FJM_TaxItems.SortBy");
    dirty_ = true;
    const std::string prop1(Trim(prop1In));
    const std::string prop2(Trim(prop2In));
    if (prop1.empty() || rows_.empty())
        return -1;
    IKWO_FJM_TaxItem* head = rows_.front().item.get();
    if (!head->PropExists(prop1) || (!prop2.empty() && !head->PropExists(prop2)))
        return -1;
    // A value that cannot be ordered (-2) counts as not before the other, so the order stays strict.
    auto before = [](IKWO_FJM_TaxItem* a, IKWO_FJM_TaxItem* b, const std::string& prop, bool ascending) {
        const int r = CompareItem(a, b, prop);
        return r != -2 && (ascending ? r < 0 : r > 0);
    };
    try {
        std::stable_sort(rows_.begin(), rows_.end(), [&](const Entry& x, const Entry& y) {
            if (before(x.item.get(), y.item.get(), prop1, ascending1))
                return true;
            if (prop2.empty() || before(y.item.get(), x.item.get(), prop1, ascending1))
                return false;
            return CompareItem(x.item.get(), y.item.get(), prop1) == 0 &&
                   before(x.item.get(), y.item.get(), prop2, ascending2);
        });
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
    return 0;
}

}  // namespace kwo
