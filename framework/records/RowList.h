#pragma once
// Typed lists of rows over the item-list interface (Items.h).

#include <utility>
#include <vector>

#include "framework/records/Items.h"

namespace kwo {

// The half every typed list of rows shares: the rows as counted references of the row interface TRow,
// the change handler, and the item-list operations over them. A list that indexes its rows hears of
// every change of their order or content but an append through RowsChanged(); one that watches its rows
// hears of a row leaving through LettingRow(). The list adds its own look-ups, Clear and its typed names
// for these operations. Index arguments outside the list give null, false or -1; a value that is no
// TRow changes nothing. For a removal the handler is told after the list let the row go.
//
// Entry is what the list keeps a row in: Ref<TRow>, or a type deriving from it that keeps more beside
// the row.
template <class Self, class IList, class TRow, class Entry = Ref<TRow>>
class TRowList : public Implements<Self, IList> {
  public:
    // IItems
    Ref<IInterface> GetItem(int index) override { return Ref<IInterface>(RowAt(index).get()); }
    int GetCount() override { return static_cast<int>(rows_.size()); }
    ItemsNotify GetSortFunc() override { return notify_; }
    void SetSortFunc(ItemsNotify handler) override { notify_ = std::move(handler); }
    bool SetItem(int index, IInterface* item) override {
        Ref<TRow> row = Query<TRow>(item);
        return row && ReplaceRow(index, row.get());
    }
    void Sort() override {}
    bool Delete(int index) override {
        if (!InRange(index))
            return false;
        Ref<TRow> gone = std::move(rows_[static_cast<size_t>(index)]);
        rows_.erase(rows_.begin() + index);
        RowsChanged();
        LettingRow(gone.get());
        const void* address = gone.get();
        gone = nullptr;
        notify_(address, ItemsChange::Deleted);
        return true;
    }
    bool Exchange(int index1, int index2) override {
        if (!InRange(index1) || !InRange(index2))
            return false;
        std::swap(rows_[static_cast<size_t>(index1)], rows_[static_cast<size_t>(index2)]);
        RowsChanged();
        return true;
    }
    int Add(IInterface* item) override {
        Ref<TRow> row = Query<TRow>(item);
        return row ? AppendRow(row.get()) : -1;
    }

  protected:
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < rows_.size(); }
    Ref<TRow> RowAt(int index) const {
        return InRange(index) ? Ref<TRow>(rows_[static_cast<size_t>(index)]) : Ref<TRow>();
    }
    TRow* RowPtr(size_t index) const { return rows_[index].get(); }

    // Appends the row and tells the handler; its index, -1 for null.
    virtual int AppendRow(TRow* row) {
        if (!row)
            return -1;
        rows_.emplace_back(Ref<TRow>(row));
        notify_(row, ItemsChange::Added);
        return static_cast<int>(rows_.size()) - 1;
    }
    // Puts the row in the entry's place; false for a bad index or a null row.
    virtual bool ReplaceRow(int index, TRow* row) {
        if (!InRange(index) || !row)
            return false;
        LettingRow(RowPtr(static_cast<size_t>(index)));
        rows_[static_cast<size_t>(index)] = Ref<TRow>(row);
        RowsChanged();
        return true;
    }
    // The first index holding this very row (the same object, through any of its interfaces); -1 when
    // none.
    int FindRow(TRow* row) const {
        if (!row)
            return -1;
        const void* wanted = row->GetObject();
        for (size_t i = 0; i < rows_.size(); ++i)
            if (RowPtr(i) && RowPtr(i)->GetObject() == wanted)
                return static_cast<int>(i);
        return -1;
    }
    // The n-th row (from 0) that passes the test; -1 when there are not as many.
    template <class Test>
    int NthRowWhere(int n, Test test) const {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (test(RowPtr(i)) && n-- == 0)
                return static_cast<int>(i);
        return -1;
    }
    // FindRow and Delete; the former index or -1.
    int RemoveRow(TRow* row) {
        const int index = FindRow(row);
        if (index >= 0)
            Delete(index);
        return index;
    }

    virtual void RowsChanged() {}
    virtual void LettingRow(TRow*) {}

    std::vector<Entry> rows_;
    ItemsNotify notify_;
};

// The index of the first element of the list that answers I and passes the test; -1 when none.
template <class I, class Test>
int IndexWhere(IItems* list, Test test) {
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<I> item = Query<I>(list->GetItem(i));
        if (item && test(item.get()))
            return i;
    }
    return -1;
}

}  // namespace kwo
