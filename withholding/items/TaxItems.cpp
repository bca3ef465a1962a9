#include "withholding/items/TaxItems.h"

#include <algorithm>
#include <array>
#include <functional>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/SortItems.h"

namespace kwo {

TKWO_YKYJ_TaxItems::~TKWO_YKYJ_TaxItems() {
    for (const auto& row : rows_)
        Let(row.get());
}

void TKWO_YKYJ_TaxItems::Hold(IKWO_YKYJ_TaxItem* item) {
    if (Ref<ITaxItemKeyWatch> watch = Query<ITaxItemKeyWatch>(item))
        watch->Watch(this);
}

void TKWO_YKYJ_TaxItems::Let(IKWO_YKYJ_TaxItem* item) {
    if (Ref<ITaxItemKeyWatch> watch = Query<ITaxItemKeyWatch>(item))
        watch->Unwatch(this);
}

// ---- IItems

void TKWO_YKYJ_TaxItems::Clear() {
    std::vector<Ref<IKWO_YKYJ_TaxItem>> rows;
    rows.swap(rows_);
    for (const auto& row : rows) {
        Let(row.get());
        const void* address = row.get();
        notify_(address, ItemsChange::Deleted);
    }
    byKey_.Clear();
    byPayee_.Clear();
    keys_.clear();
    payees_.clear();
    where_.clear();
    stale_ = true;
}

// ---- rows

bool TKWO_YKYJ_TaxItems::ReplaceRow(int index, IKWO_YKYJ_TaxItem* item) {
    if (!InRange(index) || !item)
        return false;
    Hold(item);
    return TRowList::ReplaceRow(index, item);
}

void TKWO_YKYJ_TaxItems::Index(IKWO_YKYJ_TaxItem* item, int index) {
    std::string key = AsciiUpper(item->GetItemKey());
    std::string payee = AsciiUpper(item->GetNSRID());
    sharedKeys_ = !byKey_.Put(key, index) || sharedKeys_;
    sharedPayees_ = !byPayee_.Put(payee, index) || sharedPayees_;
    auto [w, newRow] = where_.emplace(item->GetObject(), index);
    if (!newRow)
        w->second = -1;
    keys_.push_back(std::move(key));
    payees_.push_back(std::move(payee));
}

void TKWO_YKYJ_TaxItems::KeyChanged(IKWO_YKYJ_TaxItem* row) noexcept {
    if (stale_)
        return;
    try {
        auto w = where_.find(row->GetObject());
        if (w == where_.end() || w->second < 0) {
            stale_ = true;
            return;
        }
        const int index = w->second;
        const size_t i = static_cast<size_t>(index);
        // Moves the entry's name from `old` to `now` in one index. The old name is dropped only when it
        // names this entry and no other entry can have it; else the index is rebuilt at the next lookup.
        auto move = [&](TKeyIndex& map, std::string& indexed, std::string now, bool& shared) {
            if (now == indexed)
                return true;
            if (map.Find(indexed) == index) {
                if (shared)
                    return false;
                map.Erase(indexed);
            }
            if (!map.Add(now, index)) {
                map.Put(now, std::max(map.Find(now), index));
                shared = true;
            }
            indexed = std::move(now);
            return true;
        };
        if (!move(byKey_, keys_[i], AsciiUpper(row->GetItemKey()), sharedKeys_) ||
            !move(byPayee_, payees_[i], AsciiUpper(row->GetNSRID()), sharedPayees_))
            stale_ = true;
    } catch (...) {
        stale_ = true;
    }
}

int TKWO_YKYJ_TaxItems::AppendRow(IKWO_YKYJ_TaxItem* item) {
    if (!item)
        return -1;
    Hold(item);
    rows_.emplace_back(item);
    const int index = static_cast<int>(rows_.size()) - 1;
    if (!stale_)
        Index(item, index);
    notify_(item, ItemsChange::Added);
    return index;
}

bool TKWO_YKYJ_TaxItems::InsertTaxItem(int index, IKWO_YKYJ_TaxItem* item) {
    if (!item || index < 0 || static_cast<size_t>(index) > rows_.size())
        return false;
    if (IndexOfKey(item->GetItemKey()) >= 0)
        return false;
    Hold(item);
    rows_.emplace(rows_.begin() + index, item);
    stale_ = true;
    notify_(item, ItemsChange::Added);
    return true;
}

void TKWO_YKYJ_TaxItems::Rebuild() {
    if (!stale_)
        return;
    byKey_.Clear();
    byPayee_.Clear();
    keys_.clear();
    payees_.clear();
    where_.clear();
    sharedKeys_ = sharedPayees_ = false;
    keys_.reserve(rows_.size());
    payees_.reserve(rows_.size());
    where_.reserve(rows_.size());
    byKey_.Reserve(rows_.size());
    byPayee_.Reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        Index(rows_[i].get(), static_cast<int>(i));
    stale_ = false;
}

int TKWO_YKYJ_TaxItems::Find(const TKeyIndex& index, std::string_view key) {
    // Row keys and payee ids fit the buffer; a longer text is upper-cased the ordinary way.
    std::array<char, 96> buffer;
    if (key.size() > buffer.size())
        return index.Find(AsciiUpper(key));
    std::transform(key.begin(), key.end(), buffer.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return index.Find(std::string_view(buffer.data(), key.size()));
}

int TKWO_YKYJ_TaxItems::IndexOfKey(const std::string& key) {
    Rebuild();
    return Find(byKey_, key);
}

int TKWO_YKYJ_TaxItems::IndexOfNSRID(const std::string& nsrid) {
    Rebuild();
    return Find(byPayee_, nsrid);
}

int TKWO_YKYJ_TaxItems::IndexOfSDXM(const std::string& sdxm, int n) {
    return NthRowWhere(n, [&](IKWO_YKYJ_TaxItem* row) { return EqualsNoCase(row->GetSDXM(), sdxm); });
}

int TKWO_YKYJ_TaxItems::IndexOfNsrSDXM(const std::string& nsrid, const std::string& sdxm, int n) {
    return NthRowWhere(n, [&](IKWO_YKYJ_TaxItem* row) {
        return EqualsNoCase(row->GetNSRID(), nsrid) && EqualsNoCase(row->GetSDXM(), sdxm);
    });
}

int TKWO_YKYJ_TaxItems::SortBy(const std::string& prop1, const std::string& prop2, bool ascending1, bool) {
    TraceScope trace("TTaxItems.SortBy");
    stale_ = true;
    const std::string first(Trim(prop1));
    const std::string second(Trim(prop2));
    if (first.empty() || rows_.empty())
        return -1;
    IKWO_YKYJ_TaxItem* head = rows_.front().get();
    if (!head->PropExists(first) || (!second.empty() && !head->PropExists(second)))
        return -1;
    switch (head->GetPropDataTypeByName(first)) {
        case ptInteger:
        case ptString:
        case ptFloat:
        case ptCurrency:
        case ptDate:
        case ptTime:
        case ptDateTime:
            break;
        default:
            return -1;
    }
    try {
        // CompareItem orders by the property's type (job numbers by the job-number rule); quicksort
        // through Exchange, so that the handler and the index see every move.
        std::function<void(int, int)> sort = [&](int lo, int hi) {
            while (lo < hi) {
                int i = lo;
                int j = hi;
                Ref<IKWO_YKYJ_TaxItem> pivot = rows_[static_cast<size_t>((lo + hi) / 2)];
                auto pivotBelow = [&](int a, bool left) {
                    int r = CompareItem(rows_[static_cast<size_t>(a)].get(), pivot.get(), first);
                    if (!ascending1)
                        r = -r;
                    return left ? r == -1 : r == 1;
                };
                while (i <= j) {
                    while (pivotBelow(i, true))
                        ++i;
                    while (pivotBelow(j, false))
                        --j;
                    if (i <= j) {
                        if (i != j)
                            Exchange(i, j);
                        ++i;
                        --j;
                    }
                }
                if (lo < j)
                    sort(lo, j);
                lo = i;
            }
        };
        sort(0, static_cast<int>(rows_.size()) - 1);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
    return 0;
}

}  // namespace kwo
