#include "shell/common/FlowCell.h"

namespace kwo::shell {

std::shared_ptr<TSubElement> TSubList::Get(int index) const {
    if (static_cast<unsigned>(index) >= items_.size())
        return nullptr;
    return items_[static_cast<size_t>(index)];
}

void TSubList::Put(int index, std::shared_ptr<TSubElement> item) {
    if (static_cast<unsigned>(index) < items_.size())
        items_[static_cast<size_t>(index)] = std::move(item);
}

}  // namespace kwo::shell
