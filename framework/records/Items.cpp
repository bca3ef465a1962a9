#include "framework/records/Items.h"

#include <utility>

namespace kwo {

TItems::~TItems() {
    // The handler belongs to someone else's lifetime; a dying list tells nobody.
    notify_ = {};
    rows_.clear();
}

bool TItems::SetItem(int index, IInterface* item) {
    if (!InRange(index))
        return false;
    Ref<IInterface>& slot = rows_[static_cast<size_t>(index)];
    if (slot.get() == item)
        return true;
    Ref<IInterface> old = std::exchange(slot, Ref<IInterface>(item));
    const void* oldAddress = old.get();
    old = nullptr;
    notify_(oldAddress, ItemsChange::Deleted);
    notify_(item, ItemsChange::Added);
    return true;
}

void TItems::Clear() {
    std::vector<Ref<IInterface>> gone;
    gone.swap(rows_);
    std::vector<const void*> addresses;
    addresses.reserve(gone.size());
    for (const auto& r : gone)
        addresses.push_back(r.get());
    gone.clear();
    for (const void* a : addresses)
        notify_(a, ItemsChange::Deleted);
}

int TItems::Add(IInterface* item) {
    rows_.emplace_back(item);
    notify_(item, ItemsChange::Added);
    return static_cast<int>(rows_.size()) - 1;
}

}  // namespace kwo
