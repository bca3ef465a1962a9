#pragma once
// What the interfaces of both insurance schedules have in common, over the schedule's own interfaces:
// a row, a payee summary, a summary list and the manager. Each schedule's interfaces (SYJKBXItemIntf.h,
// SYYLBXItemIntf.h, SYJKBXManagerIntf.h, SYYLBXManagerIntf.h) derive these and add their fields, their
// identities, their checks and the names of their lists; KWO_INSURANCE_SCHEDULE_INTERFACES declares a
// schedule's records from its tag and field lists.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/TypedItems.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo::insurance {

template <class Row>
class IScheduleRow : public virtual IBusinessObject {
  public:
    virtual Ref<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // The payee's job number, name, document number and document kind code; empty without a payee.
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetZZLX() = 0;
    // 0 valid; -1 with the property at fault and the message (both untouched on 0). The option is unused.
    virtual int Verify(std::string& field, std::string& message, int option) = 0;
    // The published values, then the source's payee (shared).
    virtual void Assign(Row* source) = 0;
};

template <class Summary>
class IScheduleSummary : public virtual IBusinessObject {
  public:
    // 1 no rows, 2 the rows' deductions add up to the total, 3 they differ.
    virtual int GetTXZT() = 0;
    virtual Ref<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // The sum of the rows' deductions (exact).
    virtual Amount GetItemsBQKCJE() = 0;
    // The published values, the payee and copies of the source's rows; nothing for null.
    virtual void Assign(Summary* source) = 0;
};

template <class Summary>
class IScheduleSummaries : public virtual IItems {
  public:
    // 4 empty, 1 every summary 1, 2 every summary 2, else 3.
    virtual int GetListState() = 0;
    // Summaries with at least one row, and the sum of their rows' deductions.
    virtual int CountWithItems() = 0;
    virtual Amount SumItemsBQKCJE() = 0;
    KWO_ITEMS_ABSTRACT(SummaryItem, Summary)
    // The first summary whose payee has exactly this id; null when none.
    virtual Ref<Summary> Find(const std::string& nsrid) = 0;
};

// Results: 0 success, -1 failure (reason in GetErrorInfo). Error code 2 means the message is the path
// of a report file.
template <class Row, class Rows, class Summary, class Summaries, class Condition>
class IScheduleManager : public virtual IBusinessObject {
  public:
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // One summary per payee with an amount in the month; filled by Init.
    virtual Ref<Summaries> GetSummaryItems() = 0;
    // One summary per payee with rows but no amount in the month; filled by Init.
    virtual Ref<Summaries> GetZeroList() = 0;
    virtual Ref<Row> NewItem() = 0;
    virtual Ref<Rows> NewItems() = 0;
    virtual Ref<Summary> NewSummaryItem() = 0;
    virtual Ref<Summaries> NewSummaryItems() = 0;
    virtual Ref<Condition> NewQueryCondition() = 0;
    virtual int LoadObjects(IInterface* reserved) = 0;
    // Replaces the payee's rows of the month (one transaction).
    virtual int SaveObject(Summary* summary) = 0;
    // Many payees in one transaction; the parameter text is unused.
    virtual int SaveObjects(Summaries* summaries, const std::string& params, IProgressView* view) = 0;
    // On 0 `summaries` holds the accepted rows per payee and the error info the import log (code 2).
    virtual int ImportObjectsFromFile(const std::string& fileName, Ref<Summaries>& summaries,
                                      IProgressView* view) = 0;
    // Every payee's rows agree with the total; else false with a report file (code 2) or the load error.
    virtual bool GetCanDeclare() = 0;
    // Deletes the rows that the zero list names, then empties it.
    virtual int ClearZeroList() = 0;
    // The payee manager whose agent list the schedule looks payees up in (else the registered one).
    virtual void SetTaxNsrManager(ITaxNsrManager* manager) = 0;
};

}  // namespace kwo::insurance

// The record interfaces of the schedule TAG: IKWO_YKYJ_<TAG>Item with the fields KWO_YKYJ_<TAG>_FIELDS,
// the row list IKWO_YKYJ_<TAG>Items over LIST (IItems or ISortItems) with Get<TAG>Item and Set<TAG>Item
// (null and false outside the list) and AssignItems (empties the list, then appends a copy of every row
// of the source; nothing more for null), the summary IKWO_YKYJ_<TAG>SummaryItem with the fields
// KWO_YKYJ_<TAG>_SUMMARY_FIELDS and its rows Get<TAG>Items, the summary list and the query condition
// with KWO_YKYJ_<TAG>_QUERY_FIELDS; the identities in that order.
#define KWO_INSURANCE_SCHEDULE_INTERFACES(TAG, LIST, ROW_ID, ROWS_ID, SUMMARY_ID, SUMMARIES_ID,          \
                                          CONDITION_ID)                                                  \
    class IKWO_YKYJ_##TAG##Item : public virtual ::kwo::insurance::IScheduleRow<IKWO_YKYJ_##TAG##Item> { \
      public:                                                                                            \
        KWO_INTERFACE(ROW_ID);                                                                           \
        using Base = ::kwo::IBusinessObject;                                                             \
        KWO_YKYJ_##TAG##_FIELDS(KWO_FIELD_ABSTRACT)                                                      \
    };                                                                                                   \
    class IKWO_YKYJ_##TAG##Items : public virtual LIST {                                                 \
      public:                                                                                            \
        KWO_INTERFACE(ROWS_ID);                                                                          \
        using Base = LIST;                                                                               \
        virtual ::kwo::Ref<IKWO_YKYJ_##TAG##Item> Get##TAG##Item(int index) = 0;                         \
        virtual bool Set##TAG##Item(int index, IKWO_YKYJ_##TAG##Item* item) = 0;                         \
        virtual void AssignItems(IKWO_YKYJ_##TAG##Items* source) = 0;                                    \
    };                                                                                                   \
    class IKWO_YKYJ_##TAG##SummaryItem                                                                   \
        : public virtual ::kwo::insurance::IScheduleSummary<IKWO_YKYJ_##TAG##SummaryItem> {              \
      public:                                                                                            \
        KWO_INTERFACE(SUMMARY_ID);                                                                       \
        using Base = ::kwo::IBusinessObject;                                                             \
        virtual ::kwo::Ref<IKWO_YKYJ_##TAG##Items> Get##TAG##Items() = 0;                                \
        KWO_YKYJ_##TAG##_SUMMARY_FIELDS(KWO_FIELD_ABSTRACT)                                              \
    };                                                                                                   \
    class IKWO_YKYJ_##TAG##SummaryItems                                                                  \
        : public virtual ::kwo::insurance::IScheduleSummaries<IKWO_YKYJ_##TAG##SummaryItem> {            \
      public:                                                                                            \
        KWO_INTERFACE(SUMMARIES_ID);                                                                     \
        using Base = ::kwo::IItems;                                                                      \
    };                                                                                                   \
    class IKWO_YKYJ_##TAG##QueryCondition : public virtual ::kwo::IQueryCondition {                      \
      public:                                                                                            \
        KWO_INTERFACE(CONDITION_ID);                                                                     \
        using Base = ::kwo::IQueryCondition;                                                             \
        KWO_YKYJ_##TAG##_QUERY_FIELDS(KWO_FIELD_ABSTRACT)                                                \
    };

// The manager interface the schedule TAG's manager interface derives, over the schedule's records.
#define KWO_INSURANCE_SCHEDULE_MANAGER_BASE(TAG)                                                    \
    ::kwo::insurance::IScheduleManager<IKWO_YKYJ_##TAG##Item, IKWO_YKYJ_##TAG##Items,               \
                                       IKWO_YKYJ_##TAG##SummaryItem, IKWO_YKYJ_##TAG##SummaryItems, \
                                       IKWO_YKYJ_##TAG##QueryCondition>
