#pragma once
// The records of the commercial health insurance schedule: policy row, row list, payee summary,
// summary list and query condition. They hold data and check single rows; the manager stores them.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "framework/records/QueryCondition.h"
#include "withholding/calc/insurance/SYJKBXItemIntf.h"
#include "withholding/calc/insurance/ScheduleRecords.h"

namespace kwo {

namespace insurance {

struct HealthRecords {
    using Item = IKWO_YKYJ_SYJKBXItem;
    using Items = IKWO_YKYJ_SYJKBXItems;
    using Summary = IKWO_YKYJ_SYJKBXSummaryItem;
    using Summaries = IKWO_YKYJ_SYJKBXSummaryItems;
    static Ref<Item> Row(Items* rows, int index) { return rows->GetSYJKBXItem(index); }
    static Ref<Items> Rows(Summary* summary) { return summary->GetSYJKBXItems(); }
};

}  // namespace insurance

// The greatest amount a schedule field may hold: 9,999,999,999,999.9999.
inline constexpr Amount kMaxInsuranceAmount = Amount::FromUnits(99'999'999'999'999'999);

class TKWO_YKYJ_SYJKBXItem : public insurance::TScheduleRow<insurance::HealthRecords> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_SYJKBXItem;
    // The current agent, the declaration month and its first and last day.
    TKWO_YKYJ_SYJKBXItem();

    KWO_YKYJ_SYJKBX_FIELDS(KWO_FIELD_OVERRIDE)
    int Verify(std::string& field, std::string& message, int option) override;

  private:
    KWO_YKYJ_SYJKBX_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_SYJKBXItems
    : public insurance::TRowList<insurance::HealthRecords, TItems, TKWO_YKYJ_SYJKBXItem> {
  public:
    Ref<IKWO_YKYJ_SYJKBXItem> GetSYJKBXItem(int index) override { return RowAt(index); }
    bool SetSYJKBXItem(int index, IKWO_YKYJ_SYJKBXItem* item) override { return SetItem(index, item); }
};

class TKWO_YKYJ_SYJKBXSummaryItem
    : public insurance::TScheduleSummary<insurance::HealthRecords, TKWO_YKYJ_SYJKBXItems> {
    KWO_PUBLISHED()
  public:
    using Self = TKWO_YKYJ_SYJKBXSummaryItem;
    TKWO_YKYJ_SYJKBXSummaryItem();

    KWO_YKYJ_SYJKBX_SUMMARY_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<IKWO_YKYJ_SYJKBXItems> GetSYJKBXItems() override { return Rows(); }

  private:
    KWO_YKYJ_SYJKBX_SUMMARY_FIELDS(KWO_FIELD_MEMBER)
};

class TKWO_YKYJ_SYJKBXSummaryItems : public insurance::TSummaryList<insurance::HealthRecords> {};

class TKWO_YKYJ_SYJKBXQueryCondition
    : public Extends<TKWO_YKYJ_SYJKBXQueryCondition, TQueryCondition, IKWO_YKYJ_SYJKBXQueryCondition> {
  public:
    KWO_YKYJ_SYJKBX_QUERY_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    KWO_YKYJ_SYJKBX_QUERY_FIELDS(KWO_FIELD_MEMBER)
};

}  // namespace kwo
