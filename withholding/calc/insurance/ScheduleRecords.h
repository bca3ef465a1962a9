#pragma once
// The record code both insurance schedules share. A schedule's records R (HealthRecords,
// PensionRecords) name its interfaces and how a summary's rows and a row of a list are reached.

#include <string>
#include <unordered_map>

#include "framework/core/Amount.h"
#include "framework/core/Interface.h"
#include "framework/records/Items.h"

namespace kwo::insurance {

// The state of a list from its summaries' fill states (4 empty, 1 all unfilled, 2 all filled, else 3).
int ListStateOf(int count, int unfilled, int filled);

// The sum of the rows' deductions (exact).
template <class R>
Amount RowsBQKCJE(typename R::Items* rows) {
    Amount sum;
    for (int i = 0; i < rows->GetCount(); ++i)
        sum += R::Row(rows, i)->GetBQKCJE();
    return sum;
}

// A summary's fill state: 1 no rows, 2 the rows' deductions add up to the total, 3 they differ.
template <class R>
int FillState(typename R::Items* rows, Amount total) {
    if (rows->GetCount() == 0)
        return 1;
    return RowsBQKCJE<R>(rows) == total ? 2 : 3;
}

// Empties the list, then appends a copy (a new RowClass) of every row of the source (none for null).
template <class R, class RowClass>
void CopyRows(typename R::Items* rows, typename R::Items* source) {
    rows->Clear();
    if (!source)
        return;
    for (int i = 0; i < source->GetCount(); ++i) {
        Ref<typename R::Item> copy(new RowClass);
        copy->Assign(R::Row(source, i).get());
        rows->Add(copy.get());
    }
}

// The list of a schedule's payee summaries.
template <class R>
class TSummaryList : public Extends<TSummaryList<R>, TItems, typename R::Summaries> {
  public:
    using Summary = typename R::Summary;

    int GetListState() override {
        int unfilled = 0, filled = 0;
        for (int i = 0; i < this->GetCount(); ++i) {
            const int state = GetSummaryItem(i)->GetTXZT();
            unfilled += state == 1;
            filled += state == 2;
        }
        return ListStateOf(this->GetCount(), unfilled, filled);
    }
    int CountWithItems() override {
        int n = 0;
        for (int i = 0; i < this->GetCount(); ++i)
            n += R::Rows(GetSummaryItem(i).get())->GetCount() > 0;
        return n;
    }
    Amount SumItemsBQKCJE() override {
        Amount sum;
        for (int i = 0; i < this->GetCount(); ++i)
            sum += GetSummaryItem(i)->GetItemsBQKCJE();
        return sum;
    }
    Ref<Summary> GetSummaryItem(int index) override { return Query<Summary>(this->GetItem(index)); }
    bool SetSummaryItem(int index, Summary* item) override { return this->SetItem(index, item); }
    Ref<Summary> Find(const std::string& nsrid) override {
        for (int i = 0; i < this->GetCount(); ++i) {
            Ref<Summary> s = GetSummaryItem(i);
            if (s && s->GetNsrItem() && s->GetNsrItem()->GetNSRID() == nsrid)
                return s;
        }
        return {};
    }
};

// A summary list's summaries by payee id, for lookups over a whole list: what `Find` of the list gives
// (the first summary of an id), in constant time. It holds while summaries are only added through it.
template <class R>
class TSummaryIndex {
  public:
    using Summary = typename R::Summary;

    explicit TSummaryIndex(typename R::Summaries* list) {
        const int count = list->GetCount();
        byPayee_.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            Add(list->GetSummaryItem(i).get());
    }
    Ref<Summary> Find(const std::string& nsrid) const {
        auto it = byPayee_.find(nsrid);
        return it == byPayee_.end() ? Ref<Summary>() : it->second;
    }
    // Takes in a summary appended to the list; a summary without a payee is never found.
    void Add(Summary* summary) {
        if (summary && summary->GetNsrItem())
            byPayee_.try_emplace(summary->GetNsrItem()->GetNSRID(), Ref<Summary>(summary));
    }

  private:
    std::unordered_map<std::string, Ref<Summary>> byPayee_;
};

}  // namespace kwo::insurance
