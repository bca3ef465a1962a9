#pragma once
// What the interfaces of both insurance schedules have in common, over the schedule's own interfaces:
// a row, a payee summary and a summary list. Each schedule's interfaces (SYJKBXItemIntf.h,
// SYYLBXItemIntf.h) derive these and add their fields, their identities and the names of their lists.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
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
    virtual Ref<Summary> GetSummaryItem(int index) = 0;
    virtual bool SetSummaryItem(int index, Summary* item) = 0;
    // The first summary whose payee has exactly this id; null when none.
    virtual Ref<Summary> Find(const std::string& nsrid) = 0;
};

}  // namespace kwo::insurance
