#pragma once
// The records of the tax-deferred pension insurance schedule: account row, sortable row list, payee
// summary, summary list and query condition.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "framework/records/SortItems.h"
#include "withholding/calc/insurance/SYYLBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleRecords.h"

namespace kwo {

namespace insurance {

struct PensionRecords {
    using Item = IKWO_YKYJ_SYYLBXItem;
    using Items = IKWO_YKYJ_SYYLBXItems;
    using Summary = IKWO_YKYJ_SYYLBXSummaryItem;
    using Summaries = IKWO_YKYJ_SYYLBXSummaryItems;
    static Ref<Item> Row(Items* rows, int index) { return rows->GetSYYLBXItem(index); }
    static Ref<Items> Rows(Summary* summary) { return summary->GetSYYLBXItems(); }
};

}  // namespace insurance

class TKWO_YKYJ_SYYLBXItem : public insurance::TScheduleRow<insurance::PensionRecords> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_SYYLBXItem;
    // The current agent; the declaration month as income month and as both deduction months.
    TKWO_YKYJ_SYYLBXItem();

    KWO_YKYJ_SYYLBX_FIELDS(KWO_FIELD_OVERRIDE)
    int Verify(std::string& field, std::string& message, int option) override;

  private:
    KWO_YKYJ_SYYLBX_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_SYYLBXItems
    : public insurance::TRowList<insurance::PensionRecords, TSortItems, TKWO_YKYJ_SYYLBXItem> {
  public:
    Ref<IKWO_YKYJ_SYYLBXItem> GetSYYLBXItem(int index) override { return RowAt(index); }
    bool SetSYYLBXItem(int index, IKWO_YKYJ_SYYLBXItem* item) override { return SetItem(index, item); }
};

class TKWO_YKYJ_SYYLBXSummaryItem
    : public insurance::TScheduleSummary<insurance::PensionRecords, TKWO_YKYJ_SYYLBXItems> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_SYYLBXSummaryItem;
    TKWO_YKYJ_SYYLBXSummaryItem();

    KWO_YKYJ_SYYLBX_SUMMARY_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YKYJ_SYYLBXItems> GetSYYLBXItems() override { return Rows(); }

  private:
    KWO_YKYJ_SYYLBX_SUMMARY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_SYYLBXSummaryItems : public insurance::TSummaryList<insurance::PensionRecords> {};

class TKWO_YKYJ_SYYLBXQueryCondition
    : public Extends<TKWO_YKYJ_SYYLBXQueryCondition, TQueryCondition, IKWO_YKYJ_SYYLBXQueryCondition> {
  public:
    KWO_YKYJ_SYYLBX_QUERY_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_YKYJ_SYYLBX_QUERY_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
