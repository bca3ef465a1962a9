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

class TKWO_YKYJ_SYYLBXItem : public Extends<TKWO_YKYJ_SYYLBXItem, TBusinessObject, IKWO_YKYJ_SYYLBXItem> {
    KWO_PUBLISHED()
  public:
    // The current agent; the declaration month as income month and as both deduction months.
    TKWO_YKYJ_SYYLBXItem();

    KWO_YKYJ_SYYLBX_FIELDS(KWO_FIELD_OVERRIDE)
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    std::string GetGH() override { return NsrItem_ ? NsrItem_->GetGH() : std::string(); }
    std::string GetXM() override { return NsrItem_ ? NsrItem_->GetXM() : std::string(); }
    std::string GetZZHM() override { return NsrItem_ ? NsrItem_->GetZZHM() : std::string(); }
    std::string GetZZLX() override { return NsrItem_ ? NsrItem_->GetZZLX() : std::string(); }
    int Verify(std::string& field, std::string& message, int option) override;
    void Assign(IKWO_YKYJ_SYYLBXItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    KWO_YKYJ_SYYLBX_FIELDS(KWO_FIELD_MEMBER)
    Ref<INsrItem> NsrItem_;
};

class TKWO_YKYJ_SYYLBXItems : public Extends<TKWO_YKYJ_SYYLBXItems, TSortItems, IKWO_YKYJ_SYYLBXItems> {
  public:
    Ref<IKWO_YKYJ_SYYLBXItem> GetSYYLBXItem(int index) override;
    bool SetSYYLBXItem(int index, IKWO_YKYJ_SYYLBXItem* item) override { return SetItem(index, item); }
    void AssignItems(IKWO_YKYJ_SYYLBXItems* source) override;
};

class TKWO_YKYJ_SYYLBXSummaryItem
    : public Extends<TKWO_YKYJ_SYYLBXSummaryItem, TBusinessObject, IKWO_YKYJ_SYYLBXSummaryItem> {
    KWO_PUBLISHED()
  public:
    TKWO_YKYJ_SYYLBXSummaryItem();
    ~TKWO_YKYJ_SYYLBXSummaryItem() override;

    KWO_YKYJ_SYYLBX_SUMMARY_FIELDS(KWO_FIELD_OVERRIDE)
    int GetTXZT() override;
    Ref<INsrItem> GetNsrItem() override { return NsrItem_; }
    void SetNsrItem(INsrItem* payee) override { NsrItem_ = Ref<INsrItem>(payee); }
    Amount GetItemsBQKCJE() override;
    Ref<IKWO_YKYJ_SYYLBXItems> GetSYYLBXItems() override { return SYYLBXItems_; }
    void Assign(IKWO_YKYJ_SYYLBXSummaryItem* source) override { AssignFrom(source); }
    void AssignFrom(IBusinessObject* source) override;

  private:
    KWO_YKYJ_SYYLBX_SUMMARY_FIELDS(KWO_FIELD_MEMBER)
    Ref<INsrItem> NsrItem_;
    Ref<IKWO_YKYJ_SYYLBXItems> SYYLBXItems_;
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
