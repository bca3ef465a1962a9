#include "payees/manager/NsrItems.h"

#include <algorithm>
#include <numeric>

#include "framework/core/TextCodec.h"

namespace kwo {

TNsrItems::~TNsrItems() {
    for (auto& item : items_)
        item->RemoveWatcher(this);
}

std::string TNsrItems::DocumentKey(std::string_view zzlx, std::string_view zzhm) {
    std::string key(Trim(zzlx));
    key += '\x1f';
    key += AsciiUpper(Trim(zzhm));
    return key;
}

std::string TNsrItems::KeyOf(IndexKind kind, TNsrItem& item) {
    switch (kind) {
        case kById:
            return std::string(item.Text(NsrField::NSRID));
        case kByDocument:
            return item.Text(NsrField::ZZHM).empty()
                       ? std::string()
                       : DocumentKey(item.Text(NsrField::ZZLX), item.Text(NsrField::ZZHM));
        case kByGH:
            return std::string(Trim(item.Text(NsrField::GH)));
        case kByDAH:
            return std::string(item.Text(NsrField::ZZRDZDAH));
        case kIndexCount:
            break;
    }
    return {};
}

void TNsrItems::Forget() {
    for (auto& index : indexes_) {
        index.fresh = false;
        index.map.clear();
    }
}

void TNsrItems::KeyChanged() {
    for (auto& index : indexes_)
        index.fresh = false;
}

void TNsrItems::Changed(const void* item, ItemsChange change) {
    notify_(item, change);
}

int TNsrItems::Lookup(IndexKind kind, const std::string& key) {
    if (key.empty())
        return -1;
    Index& index = indexes_[kind];
    if (!index.fresh) {
        index.map.clear();
        index.map.reserve(items_.size());
        for (size_t i = 0; i < items_.size(); ++i)
            if (std::string k = KeyOf(kind, *items_[i]); !k.empty())
                index.map.emplace(HashOf(k), static_cast<int>(i));
        index.fresh = true;
    }
    // The first payee of the key among those whose key has the same hash.
    int first = -1;
    auto [it, end] = index.map.equal_range(HashOf(key));
    for (; it != end; ++it)
        if ((first < 0 || it->second < first) && KeyOf(kind, *items_[static_cast<size_t>(it->second)]) == key)
            first = it->second;
    return first;
}

Ref<IInterface> TNsrItems::GetItem(int index) {
    if (index < 0 || index >= GetCount())
        return {};
    return Query<IInterface>(items_[static_cast<size_t>(index)].get());
}

Ref<INsrItem> TNsrItems::GetNsrItem(int index) {
    if (index < 0 || index >= GetCount())
        return {};
    return Ref<INsrItem>(items_[static_cast<size_t>(index)].get());
}

int TNsrItems::Append(TNsrItem* item) {
    if (!item)
        return -1;
    items_.emplace_back(item);
    item->AddWatcher(this);
    const int at = static_cast<int>(items_.size()) - 1;
    for (int k = 0; k < kIndexCount; ++k) {
        Index& index = indexes_[k];
        if (index.fresh)
            if (std::string key = KeyOf(static_cast<IndexKind>(k), *item); !key.empty())
                index.map.emplace(HashOf(key), at);
    }
    Changed(item, ItemsChange::Added);
    return at;
}

int TNsrItems::Add(IInterface* item) {
    return Append(TNsrItem::From(item));
}

bool TNsrItems::SetItem(int index, IInterface* item) {
    TNsrItem* record = TNsrItem::From(item);
    if (index < 0 || index >= GetCount() || !record)
        return false;
    auto& slot = items_[static_cast<size_t>(index)];
    slot->RemoveWatcher(this);
    slot = record;
    record->AddWatcher(this);
    KeyChanged();
    return true;
}

void TNsrItems::Clear() {
    for (auto& item : items_)
        item->RemoveWatcher(this);
    items_.clear();
    Forget();
    Changed(nullptr, ItemsChange::Deleted);
}

bool TNsrItems::Delete(int index) {
    if (index < 0 || index >= GetCount())
        return false;
    const auto at = items_.begin() + index;
    const void* address = at->get();
    (*at)->RemoveWatcher(this);
    items_.erase(at);
    KeyChanged();
    Changed(address, ItemsChange::Deleted);
    return true;
}

bool TNsrItems::Exchange(int index1, int index2) {
    if (index1 < 0 || index1 >= GetCount() || index2 < 0 || index2 >= GetCount())
        return false;
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    KeyChanged();
    return true;
}

int TNsrItems::IndexOfNSRID(const std::string& nsrid) {
    return Lookup(kById, nsrid);
}

int TNsrItems::FindByDocument(const std::string& zzlx, const std::string& zzhm) {
    if (Trim(zzhm).empty())
        return -1;
    return Lookup(kByDocument, DocumentKey(zzlx, zzhm));
}

int TNsrItems::IndexOfGH(const std::string& gh) {
    return Lookup(kByGH, std::string(Trim(gh)));
}

Ref<INsrItem> TNsrItems::FindByZRRDAH(const std::string& number) {
    return GetNsrItem(Lookup(kByDAH, number));
}

int TNsrItems::AddNsrItems(INsrItems* items) {
    if (!items)
        return 0;
    const int n = items->GetCount();
    items_.reserve(items_.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        Add(items->GetItem(i).get());
    return 0;
}

bool TNsrItems::RemoveNsrItem(INsrItem* item) {
    TNsrItem* record = TNsrItem::From(item);
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == record)
            return Delete(static_cast<int>(i));
    return false;
}

int TNsrItems::RemoveIf(const std::function<bool(TNsrItem&)>& test) {
    const auto kept = std::stable_partition(items_.begin(), items_.end(),
                                            [&](Ref<TNsrItem>& item) { return !test(*item); });
    const int removed = static_cast<int>(items_.end() - kept);
    if (removed == 0)
        return 0;
    for (auto it = kept; it != items_.end(); ++it)
        (*it)->RemoveWatcher(this);
    items_.erase(kept, items_.end());
    KeyChanged();
    Changed(nullptr, ItemsChange::Deleted);
    return removed;
}

void TNsrItems::SetBaseFuncs(IBaseFuncs* funcs) {
    baseFuncs_ = funcs;
}

void TNsrItems::SortBy(const std::function<bool(TNsrItem&, TNsrItem&)>& before) {
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const Ref<TNsrItem>& a, const Ref<TNsrItem>& b) { return before(*a, *b); });
    KeyChanged();
    Changed(nullptr, ItemsChange::Added);
}

int TNsrItems::SortByProp(const std::string& prop, int, bool ascending, int) {
    if (items_.empty())
        return 0;
    const int index = items_.front()->IndexOfProp(prop);
    if (index < 0)
        return -1;
    const int field = index - (items_.front()->GetPropCount() - kNsrFieldCount);
    if (field < 0)
        return -1;
    const auto f = static_cast<NsrField>(field);
    const NsrKind kind = kNsrFields[field].kind;

    // Keys read once; the sort moves positions only.
    std::vector<size_t> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::string> texts;
    if (kind == NsrKind::TEXT) {
        texts.reserve(items_.size());
        for (const auto& item : items_)
            texts.emplace_back(item->Text(f));
    }
    auto compare = [&](size_t a, size_t b) -> int {
        if (kind != NsrKind::TEXT) {
            const int64_t u = items_[a]->Number(f), v = items_[b]->Number(f);
            return u < v ? -1 : (u > v ? 1 : 0);
        }
        if (f == NsrField::GH && baseFuncs_)
            return baseFuncs_->CompareJobNumber(texts[a], texts[b]);
        return texts[a].compare(texts[b]);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    });
    std::vector<Ref<TNsrItem>> sorted;
    sorted.reserve(items_.size());
    for (size_t i : order)
        sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
    KeyChanged();
    Changed(nullptr, ItemsChange::Added);
    return 0;
}

}  // namespace kwo
