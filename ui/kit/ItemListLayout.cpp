#include "ui/kit/ItemListLayout.h"

namespace kwo::ui {

TItemListLayout::~TItemListLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TItemListLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int TItemListLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* TItemListLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* TItemListLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

}  // namespace kwo::ui
