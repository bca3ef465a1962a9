/*
 * Steps through a grid's rows by moving the current index of its main table. The position lives in
 * that view and not in the iterator, so a row the user focuses between two calls is where Next and
 * Prior go on from.
 */
#include "ui/views/VSTIteator.h"

#include "ui/views/VSTGridView.h"

namespace kwo::ui {

int TVSTIteator::CurrentRow() const {
    const QModelIndex current = grid_.Frame()->vstMain->currentIndex();
    return current.isValid() ? current.row() : -1;
}

IInterface* TVSTIteator::MoveTo(int row) {
    TVSTGridModel& model = grid_.Model();
    if (row < 0 || row >= model.rowCount())
        return nullptr;
    QTableView* view = grid_.Frame()->vstMain;
    const QModelIndex index = model.index(row, 0);
    // The current cell becomes column 0 of the row, whichever column was current before.
    view->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
    return model.RowObject(row);
}

IInterface* TVSTIteator::First() {
    return MoveTo(0);
}

IInterface* TVSTIteator::Current() const {
    const int row = CurrentRow();
    return row < 0 ? nullptr : grid_.Model().RowObject(row);
}

IInterface* TVSTIteator::Next() {
    return HasNext() ? MoveTo(CurrentRow() + 1) : nullptr;
}

IInterface* TVSTIteator::Prior() {
    return HasPrior() ? MoveTo(CurrentRow() - 1) : nullptr;
}

bool TVSTIteator::HasNext() const {
    const int row = CurrentRow();
    // With 5 rows and row 4 current, 4 + 1 < 5 fails, so Next returns null without moving.
    return row >= 0 && row + 1 < grid_.Model().rowCount();
}

bool TVSTIteator::HasPrior() const {
    return CurrentRow() > 0;
}

}  // namespace kwo::ui
