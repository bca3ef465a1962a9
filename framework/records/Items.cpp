#include "framework/records/Items.h"

#include <utility>

namespace kwo {

TItems::~TItems() {
    // The handler belongs to someone else's lifetime; a dying list tells nobody.
    notify_ = {};
    items_.clear();
}

Ref<IInterface> TItems::GetItem(int index) {
    if (!InRange(index))
        return {};
    return items_[static_cast<size_t>(index)];
}

bool TItems::SetItem(int index, IInterface* item) {
    if (!InRange(index))
        return false;
    Ref<IInterface>& slot = items_[static_cast<size_t>(index)];
    if (slot.get() == item)
        return true;
    Ref<IInterface> old = std::exchange(slot, Ref<IInterface>(item));
    const void* oldAddress = old.get();
    old = nullptr;
    Notify(oldAddress, ItemsChange::Deleted);
    Notify(item, ItemsChange::Added);
    return true;
}

void TItems::Clear() {
    std::vector<Ref<IInterface>> gone;
    gone.swap(items_);
    std::vector<const void*> addresses;
    addresses.reserve(gone.size());
    for (const auto& r : gone)
        addresses.push_back(r.get());
    gone.clear();
    for (const void* a : addresses)
        Notify(a, ItemsChange::Deleted);
}

bool TItems::Delete(int index) {
    if (!InRange(index))
        return false;
    auto it = items_.begin() + index;
    const void* address = it->get();
    items_.erase(it);
    Notify(address, ItemsChange::Deleted);
    return true;
}

bool TItems::Exchange(int index1, int index2) {
    if (!InRange(index1) || !InRange(index2))
        return false;
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    return true;
}

int TItems::Add(IInterface* item) {
    items_.emplace_back(item);
    Notify(item, ItemsChange::Added);
    return static_cast<int>(items_.size()) - 1;
}

}  // namespace kwo
