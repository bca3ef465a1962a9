/*
 * Holds the payees in one vector and finds them by key through hash tables whose cells store a
 * hash and a position, not the key itself. Code that moves records or changes a key marks all
 * tables stale, and Lookup then rebuilds just the one it is asked for. Append instead inserts into
 * the tables that are still fresh. The list watches its records, so AddWatcher and RemoveWatcher
 * must stay paired, once per place held.
 */
#include "payees/manager/NsrItems.h"

#include <algorithm>
#include <numeric>

#include "framework/core/TextCodec.h"

namespace kwo {

// Records are reference counted and may outlive the list; a watcher left behind would dangle at
// the next key change.
TNsrItems::~TNsrItems() {
    for (auto& item : items_)
        item->RemoveWatcher(this);
}

std::string TNsrItems::DocumentKey(std::string_view zzlx, std::string_view zzhm) {
    std::string key;
    DocumentKeyInto(key, zzlx, zzhm);
    return key;
}

// The separator keeps type and number apart: "1" with "23" and "12" with "3" would otherwise both
// give "123". Only the number is upper-cased, so "11x" finds "11X".
void TNsrItems::DocumentKeyInto(std::string& key, std::string_view zzlx, std::string_view zzhm) {
    key.assign(Trim(zzlx));
    key += '\x1f';
    key += AsciiUpper(Trim(zzhm));
}

// The view points into the record or into scratch, so it holds only until the field changes or
// scratch is filled again. An empty key means the payee is left out of that index.
std::string_view TNsrItems::KeyOf(IndexKind kind, TNsrItem& item, std::string& scratch) {
    switch (kind) {
        case kById:
            return item.Text(NsrField::NSRID);
        case kByDocument:
            if (item.Text(NsrField::ZZHM).empty())
                return {};
            DocumentKeyInto(scratch, item.Text(NsrField::ZZLX), item.Text(NsrField::ZZHM));
            return scratch;
        case kByGH:
            return Trim(item.Text(NsrField::GH));
        case kByDAH:
            return item.Text(NsrField::ZZRDZDAH);
        case kIndexCount:
            break;
    }
    return {};
}

// The size starts at 16 and doubles until it is at least twice the keys: 8 keys fit 16 cells, 9
// need 32. A power of two lets a mask stand in for the modulo.
void TNsrItems::Index::Reset(size_t keys) {
    size_t size = 16;
    while (size < 2 * keys)
        size *= 2;
    cells.assign(size, Cell{});
    used = 0;
}

void TNsrItems::Index::Build(const std::vector<Cell>& keyed) {
    Reset(keyed.size());
    // The cells of a million payees are far larger than the processor's caches, and the payees' order
    // is no order of theirs: each cell is asked for some payees before it is written.
    constexpr size_t kAhead = 16;
    // Reset made room for every key, so Insert does not grow the table here and the mask stays
    // right throughout.
    const size_t mask = cells.size() - 1;
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (i + kAhead < keyed.size())
            __builtin_prefetch(&cells[keyed[i + kAhead].tag & mask], 1);
        Insert(keyed[i].tag, keyed[i].at);
    }
    fresh = true;
}

// Payees with equal keys each get a cell of their own. The ninth key in 16 cells (18 > 16) moves
// everything to 32; the nested calls find room and do not grow again.
void TNsrItems::Index::Insert(uint32_t tag, int at) {
    if (2 * (used + 1) > cells.size()) {
        decltype(cells) old = std::move(cells);
        Reset(used + 1);
        for (const Cell& cell : old)
            if (cell.at >= 0)
                Insert(cell.tag, cell.at);
    }
    const size_t mask = cells.size() - 1;
    size_t s = tag & mask;
    while (cells[s].at >= 0)
        s = (s + 1) & mask;
    cells[s] = Cell{tag, at};
    ++used;
}

void TNsrItems::Forget() {
    for (auto& index : indexes_)
        index = Index{};
}

// The watcher is not told which field changed, so every index goes stale. A run of edits costs
// just one rebuild per index, at its next lookup.
void TNsrItems::KeyChanged() {
    for (auto& index : indexes_)
        index.fresh = false;
}

void TNsrItems::Changed(const void* item, ItemsChange change) {
    notify_(item, change);
}

int TNsrItems::Lookup(IndexKind kind, std::string_view key) {
    if (key.empty())
        return -1;
    Index& index = indexes_[kind];
    std::string scratch;
    if (!index.fresh) {
        std::vector<Index::Cell> keyed;
        keyed.reserve(items_.size());
        for (size_t i = 0; i < items_.size(); ++i)
            if (std::string_view k = KeyOf(kind, *items_[i], scratch); !k.empty())
                keyed.push_back({TagOf(k), static_cast<int>(i)});
        index.Build(keyed);
    }
    // The first payee of the key among those whose probe passes this way with the same tag.
    const uint32_t tag = TagOf(key);
    const size_t mask = index.cells.size() - 1;
    int first = -1;
    // Growing reinserts cells in table order, so the lowest position may come late in the run and
    // the probe must go on to an empty cell. Half the cells at least are empty, so it ends.
    for (size_t s = tag & mask; index.cells[s].at >= 0; s = (s + 1) & mask) {
        const Index::Cell& cell = index.cells[s];
        // Tag and position are compared first, so the payee's text is read only for a likely match
        // that would improve the result.
        if (cell.tag == tag && (first < 0 || cell.at < first) &&
            KeyOf(kind, *items_[static_cast<size_t>(cell.at)], scratch) == key)
            first = cell.at;
    }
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
    std::string scratch;
    // The new position is the highest, so a duplicate key does not displace an earlier payee.
    // Stale indexes are skipped, as their rebuild will read this record anyway.
    for (int k = 0; k < kIndexCount; ++k) {
        Index& index = indexes_[k];
        if (index.fresh)
            if (std::string_view key = KeyOf(static_cast<IndexKind>(k), *item, scratch); !key.empty())
                index.Insert(TagOf(key), at);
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
    // Must come before the assignment, which may release the last reference to the old record.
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
    // The erase may destroy the record, so the handler gets the address as an identity only, not
    // to be dereferenced.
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
    // A blank number would still make a non-empty key of type and separator, which Lookup's own
    // test for empty keys would let through.
    if (Trim(zzhm).empty())
        return -1;
    return Lookup(kByDocument, DocumentKey(zzlx, zzhm));
}

int TNsrItems::IndexOfGH(const std::string& gh) {
    return Lookup(kByGH, Trim(gh));
}

Ref<INsrItem> TNsrItems::FindByZRRDAH(const std::string& number) {
    return GetNsrItem(Lookup(kByDAH, number));
}

int TNsrItems::AddNsrItems(INsrItems* items) {
    if (!items)
        return 0;
    // The count is read once, so adding a list to itself doubles it and ends.
    const int n = items->GetCount();
    items_.reserve(items_.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        Add(items->GetItem(i).get());
    return 0;
}

// Takes out the first place only, if the record is listed twice. A foreign item gives null, which
// matches nothing because null is refused on entry.
bool TNsrItems::RemoveNsrItem(INsrItem* item) {
    TNsrItem* record = TNsrItem::From(item);
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == record)
            return Delete(static_cast<int>(i));
    return false;
}

// Survivors keep their order: of A B C D with B and D picked, A C remain and 2 is returned. The
// whole batch costs one notification; with nothing picked the indexes stay fresh.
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

// The comparison must be a strict ordering, false for equal records, as std::stable_sort requires.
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
    // Counts on the record fields being the last published properties: with 3 others ahead,
    // property 5 is field 2, and property 1 gives -2 and is refused.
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
            // Compared rather than subtracted, since a difference of 64-bit values could overflow.
            return u < v ? -1 : (u > v ? 1 : 0);
        }
        if (f == NsrField::GH && baseFuncs_)
            return baseFuncs_->CompareJobNumber(texts[a], texts[b]);
        return texts[a].compare(texts[b]);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = compare(a, b);
        // Descending flips the test instead of reversing the result, so equal payees keep their
        // previous order both ways.
        return ascending ? c < 0 : c > 0;
    });
    std::vector<Ref<TNsrItem>> sorted;
    sorted.reserve(items_.size());
    // Each position occurs once in order, so each reference is moved exactly once and no counts
    // change.
    for (size_t i : order)
        sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
    KeyChanged();
    Changed(nullptr, ItemsChange::Added);
    return 0;
}

}  // namespace kwo
