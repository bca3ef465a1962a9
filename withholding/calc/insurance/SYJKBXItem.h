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

class TKWO_YKYJ_SYJKBXItem : public Extends<TKWO_YKYJ_SYJKBXItem, TBusinessObject, IKWO_YKYJ_SYJKBXItem> {
    KWO_PUBLISHED()
  public:
    // The current agent, the declaration month and its first and last day.
    TKWO_YKYJ_SYJKBXItem();

    KWO_YKYJ_SYJKBX_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    std::string GetGH() override { return NsrItem_ ? NsrItem_->GetGH() : std::string(); }
    std::string GetXM() override { return NsrItem_ ? NsrItem_->GetXM() : std::string(); }
    std::string GetZZHM() override { return NsrItem_ ? NsrItem_->GetZZHM() : std::string(); }
    std::string GetZZLX() override { return NsrItem_ ? NsrItem_->GetZZLX() : std::string(); }
    int Verify(std::string& field, std::string& message, int option) override;
    void Assign(IKWO_YKYJ_SYJKBXItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    KWO_YKYJ_SYJKBX_FIELDS(KWO_FIELD_MEMBER)
    Ref<INsrItem> NsrItem_;
};

class TKWO_YKYJ_SYJKBXItems : public Extends<TKWO_YKYJ_SYJKBXItems, TItems, IKWO_YKYJ_SYJKBXItems> {
  public:
    Ref<IKWO_YKYJ_SYJKBXItem> GetSYJKBXItem(int index) override;
    bool SetSYJKBXItem(int index, IKWO_YKYJ_SYJKBXItem* item) override { return SetItem(index, item); }
    void AssignItems(IKWO_YKYJ_SYJKBXItems* source) override;
};

class TKWO_YKYJ_SYJKBXSummaryItem
    : public Extends<TKWO_YKYJ_SYJKBXSummaryItem, TBusinessObject, IKWO_YKYJ_SYJKBXSummaryItem> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_SYJKBXSummaryItem();
    ~TKWO_YKYJ_SYJKBXSummaryItem() override;

    KWO_YKYJ_SYJKBX_SUMMARY_FIELDS(KWO_FIELD_OVERRIDE)
    int GetTXZT() override;
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    Ref<IKWO_YKYJ_SYJKBXItems> GetSYJKBXItems() override { return SYJKBXItems_; }
    Amount GetItemsBQKCJE() override;
    void Assign(IKWO_YKYJ_SYJKBXSummaryItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    Ref<INsrItem> NsrItem_;
    Ref<IKWO_YKYJ_SYJKBXItems> SYJKBXItems_;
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
