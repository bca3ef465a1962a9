#include "schema/NamedInterfaceList.h"

#include <stdexcept>

#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw std::out_of_range("列表索引越界 (" + std::to_string(index) + ")");
}

// The identity interface of an object, so that two references to one object compare equal.
Ref<IInterface> IdentityOf(IInterface* item) {
    Ref<IInterface> identity = Query<IInterface>(item);
    return identity ? identity : Ref<IInterface>(item);
}

}  // namespace

void TInternalList::Insert(int index, TInterfaceItem entry) {
    if (index < 0 || index > Count())
        throw std::out_of_range("列表索引越界 (" + std::to_string(index) + ")");
    IInterface* item = entry.item.get();
    items_.insert(items_.begin() + index, std::move(entry));
    Notify(item, ListNotification::Added);
}

void TInternalList::Delete(int index) {
    CheckIndex(index, Count());
    items_.erase(items_.begin() + index);
    Notify(nullptr, ListNotification::Deleted);
}

void TInternalList::Exchange(int index1, int index2) {
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
}

void TInternalList::Clear() {
    const int count = Count();
    items_.clear();
    for (int i = 0; i < count; ++i)
        Notify(nullptr, ListNotification::Deleted);
}

void TInternalList::Notify(IInterface* item, ListNotification action) const {
    if (onNotify)
        onNotify(item, action);
}

TNamedInterfaceList::TNamedInterfaceList(int hashSize) : hashSize_(hashSize) {
    if (hashSize_ > 0)
        index_.reserve(static_cast<size_t>(hashSize_));
}

TNamedInterfaceList::~TNamedInterfaceList() {
    entries_.onNotify = nullptr;
    entries_.Clear();
}

std::string TNamedInterfaceList::KeyOf(const std::string& name) const {
    // Names here are ASCII or CJK, which has no case: ASCII folding is the whole rule.
    return caseSensitive_ ? name : AsciiUpper(name);
}

void TNamedInterfaceList::RebuildIndex() {
    index_.clear();
    for (int i = 0; i < entries_.Count(); ++i)
        index_.emplace(KeyOf(entries_.At(i).name), i);
    indexStale_ = false;
}

Ref<IInterface> TNamedInterfaceList::GetByName(const std::string& name) {
    const int i = IndexOfName(name);
    return i < 0 ? Ref<IInterface>() : entries_.At(i).item;
}

void TNamedInterfaceList::SetCaseSensitive(bool value) {
    if (value == caseSensitive_)
        return;
    caseSensitive_ = value;
    indexStale_ = true;
}

void TNamedInterfaceList::SetByName(const std::string& name, IInterface* item) {
    const int i = IndexOfName(name);
    if (i >= 0)
        entries_.At(i).item = item;
}

int TNamedInterfaceList::Add(const std::string& name, IInterface* item) {
    const int existing = IndexOfName(name);
    if (existing >= 0)
        return existing;
    const int position = entries_.Count();
    entries_.Insert(position, TInterfaceItem{name, IdentityOf(item)});
    index_.emplace(KeyOf(name), position);
    return position;
}

void TNamedInterfaceList::Insert(int index, const std::string& name, IInterface* item) {
    if (IndexOfName(name) >= 0)
        return;
    entries_.Insert(index, TInterfaceItem{name, IdentityOf(item)});
    indexStale_ = true;
}

int TNamedInterfaceList::IndexOf(IInterface* item) {
    for (int i = 0; i < entries_.Count(); ++i)
        if (SameObject(entries_.At(i).item.get(), item))
            return i;
    return -1;
}

int TNamedInterfaceList::IndexOfName(const std::string& name) {
    if (indexStale_)
        RebuildIndex();
    auto it = index_.find(KeyOf(name));
    return it == index_.end() ? -1 : it->second;
}

void TNamedInterfaceList::Exchange(int index1, int index2) {
    entries_.Exchange(index1, index2);
    indexStale_ = true;
}

void TNamedInterfaceList::Clear() {
    entries_.Clear();
    index_.clear();
    indexStale_ = true;
}

void TNamedInterfaceList::DeleteAt(int index) {
    entries_.Delete(index);
    indexStale_ = true;
}

void TNamedInterfaceList::RemoveByName(const std::string& name) {
    const int i = IndexOfName(name);
    if (i >= 0)
        DeleteAt(i);
}

void TNamedInterfaceList::RemoveInterface(IInterface* item) {
    const int i = IndexOf(item);
    if (i >= 0)
        DeleteAt(i);
}

}  // namespace kwo
