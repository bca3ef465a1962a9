#pragma once
// The record code both insurance schedules share. A schedule's records R (HealthRecords,
// PensionRecords) name its interfaces and how a summary's rows and a row of a list are reached; a
// schedule's row and summary classes add their published fields (and the row its check) to TScheduleRow
// and TScheduleSummary; KWO_INSURANCE_SCHEDULE_RECORDS declares them from the schedule's tag.

#include <string>
#include <unordered_map>
#include <vector>

#include "declaring/FillState.h"
#include "framework/core/Amount.h"
#include "framework/core/Interface.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/TypedItems.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::insurance {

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

// A schedule's row: the payee it belongs to, whose job number, name, document number and kind it reads
// at each call (empty without a payee).
template <class R>
class TScheduleRow : public Extends<TScheduleRow<R>, TBusinessObject, typename R::Item> {
  public:
    using Item = typename R::Item;

    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    std::string GetGH() override { return NsrItem_ ? NsrItem_->GetGH() : std::string(); }
    std::string GetXM() override { return NsrItem_ ? NsrItem_->GetXM() : std::string(); }
    std::string GetZZHM() override { return NsrItem_ ? NsrItem_->GetZZHM() : std::string(); }
    std::string GetZZLX() override { return NsrItem_ ? NsrItem_->GetZZLX() : std::string(); }
    void Assign(Item* source) override { AssignFrom(source); }
    // The published values, then the source's payee (shared).
    void AssignFrom(IBusinessObject* source) override {
        if (!source)
            return;
        TBusinessObject::AssignFrom(source);
        if (Ref<Item> row = Query<Item>(source))
            NsrItem_ = row->GetNsrItem();
    }

  private:
    Ref<INsrItem> NsrItem_;
};

// A schedule's list of rows over the list implementation Base; its copies are new RowClass rows.
template <class R, class Base, class RowClass>
class TRowList : public Extends<TRowList<R, Base, RowClass>, Base, typename R::Items> {
  public:
    void AssignItems(typename R::Items* source) override { CopyRows<R, RowClass>(this, source); }

  protected:
    // Null outside the list.
    Ref<typename R::Item> RowAt(int index) { return Query<typename R::Item>(this->GetItem(index)); }
};

// A schedule's payee summary: the payee, its rows (a RowsClass list it owns) and what follows from them.
template <class R, class RowsClass>
class TScheduleSummary
    : public Extends<TScheduleSummary<R, RowsClass>, TBusinessObject, typename R::Summary> {
  public:
    using Summary = typename R::Summary;

    TScheduleSummary() : rows_(new RowsClass) {}
    ~TScheduleSummary() override { rows_->Clear(); }

    int GetTXZT() override { return FillState<R>(rows_.get(), this->GetBXHJ()); }
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    Amount GetItemsBQKCJE() override { return RowsBQKCJE<R>(rows_.get()); }
    void Assign(Summary* source) override { AssignFrom(source); }
    // The published values, the source's payee (shared) and copies of its rows; nothing for null.
    void AssignFrom(IBusinessObject* source) override {
        Ref<Summary> summary = Query<Summary>(source);
        if (!summary || summary->GetObject() == this->GetObject())
            return;
        TBusinessObject::AssignFrom(source);
        NsrItem_ = summary->GetNsrItem();
        rows_->AssignItems(R::Rows(summary.get()).get());
    }

  protected:
    Ref<typename R::Items> Rows() const { return rows_; }

  private:
    Ref<INsrItem> NsrItem_;
    Ref<typename R::Items> rows_;
};

// The list of a schedule's payee summaries.
template <class R>
class TSummaryList : public Extends<TSummaryList<R>, TItems, typename R::Summaries> {
  public:
    using Summary = typename R::Summary;

    int GetListState() override {
        std::vector<int> states;
        for (int i = 0; i < this->GetCount(); ++i)
            states.push_back(GetSummaryItem(i)->GetTXZT());
        return ListFillState(states);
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
    KWO_ITEMS_OVERRIDE(SummaryItem, Summary)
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

// The record classes of the schedule TAG over its interfaces (ScheduleIntf.h), inside namespace kwo:
// the records description insurance::RECORDS, the row TKWO_YKYJ_<TAG>Item (its constructor and check
// written by the schedule), the row list over LIST_IMPL (TItems or TSortItems), the summary (its
// constructor from KWO_INSURANCE_SCHEDULE_RECORD_PROPS), the summary list and the query condition.
#define KWO_INSURANCE_SCHEDULE_RECORDS(TAG, RECORDS, LIST_IMPL)                                              \
    namespace insurance {                                                                                    \
    struct RECORDS {                                                                                         \
        using Item = IKWO_YKYJ_##TAG##Item;                                                                  \
        using Items = IKWO_YKYJ_##TAG##Items;                                                                \
        using Summary = IKWO_YKYJ_##TAG##SummaryItem;                                                        \
        using Summaries = IKWO_YKYJ_##TAG##SummaryItems;                                                     \
        static Ref<Item> Row(Items* rows, int index) { return rows->Get##TAG##Item(index); }                 \
        static Ref<Items> Rows(Summary* summary) { return summary->Get##TAG##Items(); }                      \
    };                                                                                                       \
    }                                                                                                        \
    class TKWO_YKYJ_##TAG##Item : public insurance::TScheduleRow<insurance::RECORDS> {                       \
        KWO_PUBLISHED()                                                                                      \
      public:                                                                                                \
        using Self = TKWO_YKYJ_##TAG##Item;                                                                  \
        TKWO_YKYJ_##TAG##Item();                                                                             \
        KWO_YKYJ_##TAG##_FIELDS(KWO_FIELD_OVERRIDE) int Verify(std::string& field, std::string& message,     \
                                                               int option) override;                         \
                                                                                                             \
      private:                                                                                               \
        KWO_YKYJ_##TAG##_FIELDS(KWO_FIELD_MEMBER)                                                            \
    };                                                                                                       \
    class TKWO_YKYJ_##TAG##Items                                                                             \
        : public insurance::TRowList<insurance::RECORDS, LIST_IMPL, TKWO_YKYJ_##TAG##Item> {                 \
      public:                                                                                                \
        Ref<IKWO_YKYJ_##TAG##Item> Get##TAG##Item(int index) override { return RowAt(index); }               \
        bool Set##TAG##Item(int index, IKWO_YKYJ_##TAG##Item* item) override {                               \
            return SetItem(index, item);                                                                     \
        }                                                                                                    \
    };                                                                                                       \
    class TKWO_YKYJ_##TAG##SummaryItem                                                                       \
        : public insurance::TScheduleSummary<insurance::RECORDS, TKWO_YKYJ_##TAG##Items> {                   \
        KWO_PUBLISHED()                                                                                      \
      public:                                                                                                \
        using Self = TKWO_YKYJ_##TAG##SummaryItem;                                                           \
        TKWO_YKYJ_##TAG##SummaryItem();                                                                      \
        KWO_YKYJ_##TAG##_SUMMARY_FIELDS(KWO_FIELD_OVERRIDE) Ref<IKWO_YKYJ_##TAG##Items> Get##TAG             \
            ##Items() override {                                                                             \
            return Rows();                                                                                   \
        }                                                                                                    \
                                                                                                             \
      private:                                                                                               \
        KWO_YKYJ_##TAG##_SUMMARY_FIELDS(KWO_FIELD_MEMBER)                                                    \
    };                                                                                                       \
    class TKWO_YKYJ_##TAG##SummaryItems : public insurance::TSummaryList<insurance::RECORDS> {};             \
    class TKWO_YKYJ_##TAG##QueryCondition : public Extends<TKWO_YKYJ_##TAG##QueryCondition, TQueryCondition, \
                                                           IKWO_YKYJ_##TAG##QueryCondition> {                \
      public:                                                                                                \
        KWO_YKYJ_##TAG##_QUERY_FIELDS(KWO_FIELD_OVERRIDE)                                                    \
                                                                                                             \
            private : KWO_YKYJ_##TAG##_QUERY_FIELDS(KWO_FIELD_MEMBER)                                        \
    };

// The property tables of the schedule TAG's row and summary and the summary's constructor (the current
// agent), inside namespace kwo.
#define KWO_INSURANCE_SCHEDULE_RECORD_PROPS(TAG)                                                          \
    KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_##TAG##Item, TBusinessObject, KWO_YKYJ_##TAG##_FIELDS)                \
    KWO_FIELD_CLASS_PROPS(TKWO_YKYJ_##TAG##SummaryItem, TBusinessObject, KWO_YKYJ_##TAG##_SUMMARY_FIELDS) \
    TKWO_YKYJ_##TAG##SummaryItem::TKWO_YKYJ_##TAG##SummaryItem() : KJYWRID_(insurance::CurrentAgentId()) {}
